/*
 * Keeps the scene tree's parent and child links in step, derives world positions and scales from
 * local values, and hands components to their objects. World values are not stored: each query
 * climbs the parent chain, so that chain must never loop. Attaching a component, or activating an
 * object once the world is built, can run behaviour code before the call returns. The routine
 * calls at the end go through the engine to the world's scheduler.
 */
#include "platform/scene/game_object.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/os/log.hpp"
#include "platform/scene/component_registry.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/world.hpp"

namespace platform {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::info("Layer out of range (0 to 31) for " + name_ + ": " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // Climbs from the new parent to the root. Meeting this object there would close a loop, and
    // position() or activeInHierarchy() would then never finish.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::info("Refused to make " + name_ + " a child of its own descendant");
            return;
        }
    }
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

void GameObject::detachChild(GameObject* child) { std::erase(children_, child); }

// Direct children are tried before deeper ones. For "A/B" the first name must be a direct child,
// but B may lie at any depth below it; if that search fails, the next child named A is tried.
GameObject* GameObject::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) return child;
            if (GameObject* found = child->findChild(path.substr(slash + 1))) return found;
        }
    }
    if (slash == std::string_view::npos) {
        for (GameObject* child : children_)
            if (GameObject* found = child->findChild(path)) return found;
    }
    return nullptr;
}

// With the parent at x 10 and scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    const Vec3 p = parent_->position();
    const Vec3 s = parent_->lossyScale();
    return {p.x + localPosition.x * s.x, p.y + localPosition.y * s.y, p.z + localPosition.z * s.z};
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec3 p = parent_->position();
    const Vec3 s = parent_->lossyScale();
    // Undoes position(): world x 16 gives (16 - 10) / 2 = 3. A zero scale cannot be undone, so
    // that axis gets local 0.
    auto inv = [](float v, float scale) { return scale != 0 ? v / scale : 0.0f; };
    localPosition = {inv(world.x - p.x, s.x), inv(world.y - p.y, s.y), inv(world.z - p.z, s.z)};
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    const Vec3 s = parent_->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    active_ = active;
    // Behaviours of objects that start inactive awake when they first become active.
    if (active && !world_->building() && activeInHierarchy()) world_->awaken(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> component, const std::type_info& type) {
    // Set before awake() below, since a component reaches its engine through its object.
    component->object_ = this;
    component->typeName_ = engine().components().nameOf(type);
    components_.push_back(std::move(component));
    // Refers to the component itself, not the vector's slot, so it holds even if awake() attaches
    // more and the vector grows.
    Component& c = *components_.back();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        if (awakeDone_ && activeInHierarchy() && !b->awoken_) {
            // Marked before the call, so nothing awake() sets off can awaken it twice.
            b->awoken_ = true;
            b->awake();
        }
    }
    return c;
}

Engine& Component::engine() const { return object_->engine(); }

void Component::configure(const nlohmann::json&) {}

bool Behaviour::invoke(const std::string& name, const std::string& argument) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    // Copy: the operation may re-bind itself while it runs.
    Operation op = it->second;
    op(argument);
    return true;
}

void Behaviour::startRoutine(Routine routine) {
    Engine& e = engine();
    e.world().routines().start(gameObject().handle(), this, std::move(routine), e.time().frameCount(),
                               e.time().time());
}

// Routines are stopped by the same behaviour pointer that startRoutine passes.
void Behaviour::stopAllRoutines() { engine().world().routines().stop(this); }

}  // namespace platform
