#pragma once

#include <cstdint>
#include <limits>

namespace platform {

class GameObject;
class World;

/// Slot index plus generation: a handle stays valid only while its slot still holds the object it was
/// made for, so a destroyed and reused slot never answers for the old object.
struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// A reference to a scene object that knows when the object is gone. Objects are removed at the end of
/// the frame in which they were destroyed; from then on get() returns nullptr.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const World* world, ObjectId id) : world_(world), id_(id) {}

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a.world_ == b.world_ && a.id_ == b.id_;
    }

private:
    const World* world_ = nullptr;
    ObjectId id_;
};

/// A component reference tied to its object's lifetime: components live exactly as long as their object.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(ObjectHandle object, T* component) : object_(object), component_(component) {}

    T* get() const { return object_ ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle object() const { return object_; }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

}  // namespace platform
