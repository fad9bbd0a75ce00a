#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "platform/scene/object_handle.hpp"
#include "platform/scene/routine.hpp"

namespace platform {

class Engine;

/// Something attached to a scene object. Components live exactly as long as their object.
class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    /// The registered type name ("Camera", "Furniture"), empty for unregistered types.
    const std::string& typeName() const { return typeName_; }

    /// Applies the fields a scene or template file sets on this component. Throws std::runtime_error with
    /// a readable message on a bad value; unknown fields are ignored.
    virtual void configure(const nlohmann::json& fields);

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
    std::string typeName_;
};

/// A game controller. Lifecycle: awake() once when its object is created and active, start() once before
/// its first update(), update() every frame while its object is active and the behaviour enabled,
/// onDestroy() when the object is removed (only if awake ran). No order among behaviours of one frame.
class Behaviour : public Component {
public:
    using Operation = std::function<void(const std::string& argument)>;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    /// The application goes to the background (true) or comes back (false). On Android this may be the
    /// last chance to save: the process can be frozen right after it returns.
    virtual void onApplicationPause(bool /*paused*/) {}
    /// The screen's size or density changed (a resized window), between frames.
    virtual void onScreenChanged() {}

    bool enabled = true;

    /// Registers a public operation that scene data ("object / behaviour.operation") and native-side
    /// messages can reach by name.
    void bind(const std::string& name, Operation operation) { operations_[name] = std::move(operation); }
    void bind(const std::string& name, std::function<void()> operation) {
        operations_[name] = [op = std::move(operation)](const std::string&) { op(); };
    }
    /// Runs the named operation; false when the behaviour has none of that name.
    bool invoke(const std::string& name, const std::string& argument = {});
    bool hasOperation(const std::string& name) const { return operations_.contains(name); }

    /// Starts a routine owned by this behaviour's object: it runs at once up to its first wait.
    void startRoutine(Routine routine);
    /// Ends every routine of this behaviour's object.
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    std::unordered_map<std::string, Operation> operations_;
};

}  // namespace platform
