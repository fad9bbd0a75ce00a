#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"

namespace platform {

/// A scene object: name, tag, physics layer, place in the hierarchy, local transform, active flag and
/// components. Made and destroyed through its World; refer to it across frames with handle().
class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    Engine& engine() const;
    ObjectHandle handle() const { return {world_, id_}; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// Physics layer, 0 to 31; other values are refused (logged, layer unchanged).
    int layer() const { return layer_; }
    void setLayer(int layer);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Re-parents keeping the local transform; nullptr makes it a root object.
    void setParent(GameObject* parent);
    /// A descendant by name, or by a path of names separated by '/'.
    GameObject* findChild(std::string_view path) const;

    /// Local transform. z is depth: more negative is nearer the viewer.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    /// True once World::destroy was called; the object is removed at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    bool persistent() const { return persistent_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned), typeid(T));
        return component;
    }
    /// Attaches a component made elsewhere (the scene loader's factories).
    Component& attach(std::unique_ptr<Component> component, const std::type_info& type);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    ComponentHandle<T> getHandle() const {
        return {handle(), getComponent<T>()};
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The behaviours among the components, in the order they were added.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    friend class World;
    void detachChild(GameObject* child);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool joined_ = false;  // takes part in the frame loop (set at the end of the frame it was made in)
    bool awakeDone_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;  // the frame loop walks these without casting
};

}  // namespace platform
