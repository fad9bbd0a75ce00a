/*
 * Owns the scene objects in reusable slots and drives their behaviours through awake, start,
 * update and destruction. A slot index plus a generation identifies an object, while order_ keeps
 * creation order, which the visits and name searches follow. In a frame, update() starts and
 * updates behaviours and then resumes routines; endFrame() afterwards frees what destroy() marked,
 * lets new objects join and opens a requested scene. stirred_ collects the changes that
 * takeStirred() reports.
 */
#include "platform/scene/world.hpp"

#include <algorithm>
#include <exception>
#include <new>

#include "platform/os/log.hpp"
#include "platform/os/text_escape.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/scene_loader.hpp"

namespace platform {

namespace {
// The most scenes one endFrame() opens. A request still waiting after the eighth stays in
// pendingScene_ for the next endFrame().
constexpr int kSceneLoadsPerFrame = 8;
}  // namespace

World::World(Engine& engine) : engine_(&engine) {}

World::~World() {
    // Routines go first, while the objects still exist. This destructor makes no onDestroy() calls
    // itself.
    routines_.clear();
    // Children are owned by their slots too; clear parent links first so no destructor walks a freed
    // object.
    for (auto& slot : slots_)
        if (slot.object) {
            slot.object->parent_ = nullptr;
            slot.object->children_.clear();
        }
    slots_.clear();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

GameObject& World::createObjectDeferred(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, false);
}

// Reuses the most recently freed slot, or appends one. The object sits on the heap, so references
// to it stay valid when slots_ grows.
GameObject& World::makeObject(std::string name, GameObject* parent, bool awakeNow) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    // Makes ids of the slot's former objects stale. A first use gives generation 1; after removal
    // and reuse it is 2, so get() with the old id {3, 1} returns null although slot 3 is occupied.
    ++slot.generation;
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject& object = *slot.object;
    object.awakeDone_ = awakeNow;
    if (parent)
        object.setParent(parent);
    // A reused slot can have a low index, so slot numbers don't tell age; this list does.
    order_.push_back(index);
    ++live_;
    return object;
}

// An inactive root ends the descent, leaving its whole subtree unawoken for a later call.
// `enabled` isn't tested, so disabled behaviours awake too.
void World::awaken(GameObject& root) {
    if (!root.activeInHierarchy())
        return;
    root.awakeDone_ = true;
    // awake() may add components: index, don't iterate.
    for (std::size_t i = 0; i < root.behaviours_.size(); ++i) {
        Behaviour* b = root.behaviours_[i];
        // The flag is set before the call, so a nested awaken() from within awake() doesn't awake
        // the same behaviour twice.
        if (!b->awoken_) {
            b->awoken_ = true;
            b->awake();
        }
    }
    // awake() may add children; iterate over a copy.
    const auto children = root.children_;
    for (GameObject* child : children) awaken(*child);
}

// Frees nothing yet: the object keeps its slot until removeDestroyed() runs, but find() and
// forEachActive() skip it from now on.
void World::destroy(GameObject& object) {
    markDestroyed(object);
    destroyQueued_ = true;
}

void World::markDestroyed(GameObject& object) {
    object.destroyPending_ = true;
    for (GameObject* child : object.children_) markDestroyed(*child);
}

void World::dontDestroyOnLoad(GameObject& object) {
    // clearScene() reads the flag on the topmost parent, so setting it on a child would keep
    // nothing.
    if (object.parent_) {
        Log::info("dontDestroyOnLoad needs a root object: " + object.name());
        return;
    }
    object.persistent_ = true;
}

// Returns null for an index out of range, an emptied slot or an outdated generation. An object
// marked for removal is still returned until it is freed.
GameObject* World::get(ObjectId id) const {
    if (id.index >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// Looks the id up afresh on each call, so a handle turns null once its object is freed.
GameObject* ObjectHandle::get() const {
    return world_ ? world_->get(id_) : nullptr;
}

void World::forEach(const std::function<void(GameObject&)>& visit) const {
    // Visitors may create objects, which appends to order_: visit the objects that existed at the start.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (GameObject* o = slots_[order_[i]].object.get())
            visit(*o);
}

// Both conditions are tested as each object's turn comes, so one that an earlier visit destroyed
// or deactivated is skipped.
void World::forEachActive(const std::function<void(GameObject&)>& visit) const {
    forEach([&](GameObject& o) {
        if (!o.destroyPending_ && o.activeInHierarchy())
            visit(o);
    });
}

// Scans linearly; among objects sharing a name, the oldest active one wins.
GameObject* World::find(std::string_view name) const {
    for (std::uint32_t index : order_) {
        GameObject* o = slots_[index].object.get();
        if (o && o->name_ == name && !o->destroyPending_ && o->activeInHierarchy())
            return o;
    }
    return nullptr;
}

// missing() throws, so `o` is non-null at the return.
ObjectHandle World::requireObject(std::string_view name, std::string_view needer) const {
    GameObject* o = find(name);
    if (!o)
        missing(needer, "object", name, {});
    return o->handle();
}

void World::missing(std::string_view needer, std::string_view kind, std::string_view name,
                    std::string_view with) {
    throw SceneError(std::string(needer) + " needs the " + std::string(kind) + " \"" + std::string(name) +
                     "\"" + std::string(with));
}

GameObject* World::findIncludingInactive(std::string_view name) const {
    for (std::uint32_t index : order_) {
        GameObject* o = slots_[index].object.get();
        if (o && o->name_ == name && !o->destroyPending_)
            return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachActive([&](GameObject& o) {
        if (o.tag() == tag)
            out.push_back(&o);
    });
    return out;
}

// Judges each object by its topmost parent, so a persistent tree stays whole. Objects already
// marked by destroy() go in this pass too, even persistent ones.
void World::clearScene() {
    forEach([&](GameObject& o) {
        GameObject* root = &o;
        while (root->parent_) root = root->parent_;
        if (!root->persistent_)
            markDestroyed(o);
    });
    removeDestroyed();
}

// Splits at the first slash and, after it, at the last dot. "Door / Lock.open" gives object
// "Door", behaviour "Lock" and operation "open"; "Door / open" leaves the behaviour empty, which
// matches any. Only spaces are trimmed.
bool World::invoke(std::string_view target, const std::string& argument) {
    // "object / behaviour.operation"; the behaviour may be left out.
    const auto slash = target.find('/');
    if (slash == std::string_view::npos) {
        Log::info("Operation target without an object: " + std::string(target));
        return false;
    }
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    const std::string_view objectName = trim(target.substr(0, slash));
    const std::string_view rest = trim(target.substr(slash + 1));
    const auto dot = rest.rfind('.');
    const std::string_view behaviourName =
        dot == std::string_view::npos ? std::string_view{} : rest.substr(0, dot);
    const std::string operation(dot == std::string_view::npos ? rest : rest.substr(dot + 1));
    return invoke(objectName, behaviourName, operation, argument);
}

bool World::invoke(std::string_view objectName, std::string_view behaviourName, const std::string& operation,
                   const std::string& argument) {
    const std::string target = std::string(objectName) + " / " +
                               (behaviourName.empty() ? "" : std::string(behaviourName) + ".") + operation;
    GameObject* object = find(objectName);
    if (!object) {
        Log::info("Operation target not found: " + target);
        return false;
    }
    for (Behaviour* b : object->getComponents<Behaviour>()) {
        if (!behaviourName.empty() && b->typeName() != behaviourName)
            continue;
        // A false result moves on to the next behaviour; the first that returns true ends the
        // search.
        if (b->invoke(operation, argument))
            return true;
    }
    Log::info("Operation not found: " + target);
    return false;
}

// Unlike invoke(), fails without a log line.
bool World::sendMessage(std::string_view objectName, const std::string& method, const std::string& argument) {
    GameObject* object = find(objectName);
    if (!object)
        return false;
    for (Behaviour* b : object->getComponents<Behaviour>())
        if (b->invoke(method, argument))
            return true;
    return false;
}

// The object's state is checked once, before its behaviours: if one of them deactivates or
// destroys the object, the rest are still visited. With `joinedOnly`, objects made since the last
// endFrame() are left out.
void World::forEachBehaviour(const std::function<void(Behaviour&)>& visit, bool joinedOnly) {
    forEach([&](GameObject& o) {
        if (o.destroyPending_ || (joinedOnly && !o.joined_) || !o.activeInHierarchy())
            return;
        // A behaviour may add components to its own object: index, don't iterate.
        for (std::size_t i = 0; i < o.behaviours_.size(); ++i)
            if (Behaviour* b = o.behaviours_[i]; b->awoken_)
                visit(*b);
    });
}

bool World::startsPending() const {
    bool pending = false;
    forEachActive([&](GameObject& o) {
        // The visit can't be stopped early, so once an answer is found the remaining objects
        // return at once.
        if (pending || !o.joined_)
            return;
        for (const Behaviour* b : o.behaviours_)
            if (b->awoken_ && b->enabled && !b->started_)
                pending = true;
    });
    return pending;
}

// Two full passes, so the start() calls of this frame come before its first update(). A behaviour
// added or enabled during the second pass has `started_` unset and waits for the next frame.
void World::update() {
    forEachBehaviour(
        [this](Behaviour& b) {
            if (b.enabled && !b.started_) {
                // Set before the call, so a start() that throws is not run again.
                b.started_ = true;
                stirred_ = true;
                b.start();
            }
        },
        true);
    forEachBehaviour(
        [](Behaviour& b) {
            if (b.enabled && b.started_)
                b.update();
        },
        true);
    const Time& time = engine_->time();
    if (routines_.resumeDue(time.frameCount(), time.time()))
        stirred_ = true;
}

void World::applicationPause(bool paused) {
    // Each behaviour's pause saves its own part (the room, a picture): one that fails must not cost the
    // others theirs.
    std::exception_ptr first;
    forEachBehaviour(
        [&](Behaviour& b) {
            try {
                b.onApplicationPause(paused);
            } catch (...) {
                // Keeps only the first failure; later ones are dropped so that the loop can
                // finish.
                if (!first)
                    first = std::current_exception();
            }
        },
        false);
    if (first)
        std::rethrow_exception(first);
}

void World::screenChanged() {
    forEachBehaviour([](Behaviour& b) { b.onScreenChanged(); }, false);
}

// The order matters: objects created by an onDestroy() during the removal still join here, and a
// new scene opens only after the old frame's removals.
void World::endFrame() {
    if (destroyQueued_) {
        removeDestroyed();
        stirred_ = true;
    }
    for (std::uint32_t index : order_)
        if (GameObject* o = slots_[index].object.get())
            o->joined_ = true;
    // A scene whose objects ask for another scene as they awake (a cold-start guard) is replaced before
    // it runs a frame; the bound stops two scenes that keep asking for each other.
    for (int loads = 0; pendingScene_ && loads < kSceneLoadsPerFrame; ++loads) {
        std::string name = std::move(*pendingScene_);
        // Moving the string out leaves the optional engaged, so it must be reset, and before
        // openScene(): an awake() in the new scene may call loadScene(), and a later reset would
        // wipe that request.
        pendingScene_.reset();
        stirred_ = true;
        // False means the engine has been told to quit, so no further scene is opened.
        if (!openScene(name))
            return;
        for (std::uint32_t index : order_)
            if (GameObject* o = slots_[index].object.get())
                o->joined_ = true;
    }
}

// The old scene is removed before the new one is built, so when instantiate() throws anything but
// bad_alloc, the error passes on with the old scene already gone.
bool World::openScene(const std::string& name) {
    clearScene();
    try {
        engine_->scenes().instantiate(name, *this);
        return true;
    } catch (const std::bad_alloc&) {
        // Half a scene may hold half a room, which a save would write over the whole one: it goes
        // unsaved, and the way out saves what the run still holds (the preferences).
        clearScene();
        Log::info("Not enough memory to open the scene " + quote(name) + "; leaving");
        engine_->quitForFault("not enough memory to open the scene " + quote(name));
        return false;
    }
}

void World::removeDestroyed() {
    // Cleared before the onDestroy() calls, so a destroy() made inside one sets it again and the
    // next endFrame() makes another pass.
    destroyQueued_ = false;
    // onDestroy first for all, while every object still exists, then free.
    std::vector<GameObject*> doomed;
    for (std::uint32_t index : order_)
        if (GameObject* o = slots_[index].object.get(); o && o->destroyPending_)
            doomed.push_back(o);
    for (GameObject* o : doomed)
        for (Behaviour* b : o->behaviours_)
            if (b->awoken_)
                b->onDestroy();
    // onDestroy may destroy more objects; they go in the next frame's pass.
    for (GameObject* o : doomed) {
        if (o->parent_ && !o->parent_->destroyPending_)
            o->parent_->detachChild(o);
        o->parent_ = nullptr;
        o->children_.clear();
    }
    // The doomed objects hold no parent or child links of their own by now, so parents can be
    // freed before their children.
    for (GameObject* o : doomed) removeObject(*o);
    routines_.dropOrphans();
}

// Expects links already cut by removeDestroyed(). The slot keeps its generation; emptying it is
// enough to make get() return null until makeObject() reuses it.
void World::removeObject(GameObject& object) {
    const std::uint32_t index = object.id_.index;
    // Shifts the later entries down, which preserves creation order at the cost of a linear pass
    // per removed object.
    std::erase(order_, index);
    slots_[index].object.reset();
    freeSlots_.push_back(index);
    --live_;
}

}  // namespace platform
