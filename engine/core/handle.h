#pragma once
// Ref<T>: a weak handle to a scene object or component. It holds a slot index and a generation;
// it reads empty as soon as its target is destroyed, and never aliases a later object.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct EntityId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: empty. Generations are unique for the whole process.
    bool operator==(const EntityId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Entity;

namespace detail {
Entity* LookupEntity(EntityId id);
}

// Base of everything a Ref can point at (objects and components).
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    EntityId entityId() const { return id_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class World;
    friend class EntityTable;
    EntityId id_;
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Entity*>(target)->entityId() : EntityId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    // The target, or null once it has been destroyed (or when the Ref was never set).
    T* Get() const { return static_cast<T*>(detail::LookupEntity(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return static_cast<bool>(id_); }  // set once, even if now destroyed
    void Reset() { id_ = {}; }
    EntityId id() const { return id_; }

    // Two Refs are equal when they name the same target; every empty Ref equals every other.
    bool operator==(const Ref& other) const {
        T* a = Get();
        T* b = other.Get();
        return a == b;
    }
    bool operator==(const T* other) const { return Get() == other; }

    static Ref FromId(EntityId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    EntityId id_;
};

// Checked downcast: empty when the target is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

// A live-instance test: true when the Ref names an existing target.
template <class T>
bool IsLive(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}

}  // namespace engine
