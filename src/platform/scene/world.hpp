#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/game_object.hpp"
#include "platform/scene/routine_scheduler.hpp"

namespace platform {

/// Every scene object of the run: the current scene's and the persistent set that survives scene
/// loads. Structural changes wait for the end of the frame: objects made during a frame take part in
/// the loop from the next one, destroyed objects and scene switches are applied together in endFrame().
class World {
  public:
    explicit World(Engine& engine);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& engine() const { return *engine_; }

    /// Makes an empty object. Components added to it awake at once.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Makes an object whose behaviours wait for awaken(): the scene loader builds a whole tree first.
    GameObject& createObjectDeferred(std::string name, GameObject* parent);
    /// Awakes the behaviours of `root` and its descendants that are active and not yet awake.
    void awaken(GameObject& root);
    /// While a scene or template is being built, activation does not awake anything yet.
    struct BuildScope {
        explicit BuildScope(World& w) : world(w) { ++world.building_; }
        ~BuildScope() { --world.building_; }
        World& world;
    };
    bool building() const { return building_ > 0; }

    /// Marks the object and its descendants for removal at the end of the frame.
    void destroy(GameObject& object);
    /// Keeps a root object (and its children) across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    GameObject* get(ObjectId id) const;
    /// The first active object (in creation order) with that name.
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// The component T of the active object `name`, for a behaviour that cannot do without it. Throws
    /// SceneError "NEEDER needs the KIND \"NAME\"WITH" when there is none; `needer` names the scene and
    /// the behaviour ("scene \"igra\": Interfejs"), `with` says more of what is missing.
    template <class T>
    ComponentHandle<T> require(std::string_view name, std::string_view needer,
                               std::string_view kind = "object", std::string_view with = {}) const {
        return required<T>(find(name), name, needer, kind, with);
    }
    /// The same for an object found another way (a child by its path); `found` may be null.
    template <class T>
    static ComponentHandle<T> required(GameObject* found, std::string_view name, std::string_view needer,
                                       std::string_view kind = "object", std::string_view with = {}) {
        if (!found || !found->getComponent<T>())
            missing(needer, kind, name, with);
        return found->getHandle<T>();
    }
    /// The active object `name`, whatever it holds; throws as require() does.
    ObjectHandle requireObject(std::string_view name, std::string_view needer) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachActive([&](GameObject& o) {
            if (!found)
                found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        forEachActive([&](GameObject& o) {
            for (T* c : o.getComponents<T>()) out.push_back(c);
        });
        return out;
    }
    /// Visits every object that is not yet removed, in creation order.
    void forEach(const std::function<void(GameObject&)>& visit) const;
    /// Visits objects active in the hierarchy and not marked for removal.
    void forEachActive(const std::function<void(GameObject&)>& visit) const;
    std::size_t objectCount() const { return live_; }

    /// Whether a behaviour that is to run has not started yet (a scene just loaded, an object just made):
    /// it starts in the next frame, which must then come even if nothing on screen changed.
    bool startsPending() const;
    /// Switches to the named scene at the end of the frame.
    void loadScene(std::string name) { pendingScene_ = std::move(name); }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }
    const std::string& sceneName() const { return sceneName_; }
    void setSceneName(std::string name) { sceneName_ = std::move(name); }
    /// Removes every object of the current scene at once (the persistent set stays).
    void clearScene();
    /// Replaces the current scene by the named one now. Out of memory, no half of it stays and the engine
    /// quits for that fault (false); other errors are thrown (SceneError).
    bool openScene(const std::string& name);

    /// Runs "object / behaviour.operation" (or "object / operation": any behaviour of the object).
    /// False, with a log line, when the object or the operation does not exist.
    bool invoke(std::string_view target, const std::string& argument = {});
    /// Runs `operation` of the behaviour registered as `behaviourName` (any behaviour when empty) on the
    /// active object `objectName`. False, with a log line, when the object or the operation does not exist.
    bool invoke(std::string_view objectName, std::string_view behaviourName, const std::string& operation,
                const std::string& argument = {});
    /// Runs `method` on the first behaviour of the active object `objectName` that has it.
    bool sendMessage(std::string_view objectName, const std::string& method, const std::string& argument);

    /// One frame's game step: start() of new behaviours, update() of all, then due routines.
    void update();
    /// End of frame: removes destroyed objects, lets new objects join, switches scene when asked.
    void endFrame();
    /// Whether, since the last ask, behaviours started, routines resumed, objects went or a scene came:
    /// changes that the frame drawn meanwhile may not show yet, as behaviours that read them update later.
    bool takeStirred() { return std::exchange(stirred_, false); }
    /// Tells every awake behaviour. One that fails does not keep the notice from the others: the first
    /// failure is thrown once all have had it.
    void applicationPause(bool paused);
    /// Tells every awake behaviour that the screen's size or density changed.
    void screenChanged();

    RoutineScheduler& routines() { return routines_; }

  private:
    [[noreturn]] static void missing(std::string_view needer, std::string_view kind, std::string_view name,
                                     std::string_view with);
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
    };
    GameObject& makeObject(std::string name, GameObject* parent, bool awakeNow);
    void removeDestroyed();
    void removeObject(GameObject& object);
    void markDestroyed(GameObject& object);
    void forEachBehaviour(const std::function<void(Behaviour&)>& visit, bool joinedOnly);

    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // slot indices of live objects in creation order
    std::size_t live_ = 0;
    bool destroyQueued_ = false;
    bool stirred_ = false;
    int building_ = 0;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    RoutineScheduler routines_;
};

}  // namespace platform
