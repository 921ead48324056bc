#pragma once
// The component base class. A component overrides only the moments it uses; the world calls
// them (see DESIGN.md, "Lifecycle moments" and "One frame").
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class ObjectHost;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

// Where a component is in its life. Only the world advances it, in one function.
enum class Lifecycle : uint8_t {
    Staged,           // no moment yet: its object is being read or has never been active
    Creating,         // inside OnCreate
    Created,          // OnCreate sent; not enabled (disabled, or its object inactive)
    Enabled,          // OnEnable sent; OnStart waits in the world's start list
    Started,          // OnStart sent; enabled
    StartedDisabled,  // OnStart sent; then disabled or deactivated
    Destroyed,        // OnDestroy sent (or never due); no further moment
};

class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    // Components of one size are allocated side by side (see component_pool.h).
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes);
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    // The unsized form: not every compiler offers sized deallocation by default.
    static void operator delete(void* block, size_t, std::align_val_t alignment) {
        ::operator delete(block, alignment);
    }

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const { return *world_; }
    ObjectHost& host() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;

    // A disabled component gets no update, physics-step or late moments; its operations stay
    // callable and its routines keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle moments.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A press that misses the interface and lands on this object's collider, each frame of
    // its drag, and its release (wherever the pointer is by then). See engine/ui/world_pointer.h.
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnSceneLoaded() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle routine) const;

    // Delayed invocation of one of this component's registered operations, in scaled time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

private:
    friend class World;
    friend class Object;
    bool enabled_ = true;
    Lifecycle lifecycle_ = Lifecycle::Staged;
    uint32_t serial_ = 0;  // creation order in its world; the world's moment lists sort by it
    Object* object_ = nullptr;
    World* world_ = nullptr;  // read by most moments; kept here so they need not reach the object
    const TypeInfo* type_ = nullptr;

    bool created() const {
        return lifecycle_ != Lifecycle::Staged && lifecycle_ != Lifecycle::Creating &&
               lifecycle_ != Lifecycle::Destroyed;
    }
    bool started() const {
        return lifecycle_ == Lifecycle::Started || lifecycle_ == Lifecycle::StartedDisabled;
    }
    // OnEnable sent and no OnDisable since.
    bool enableSent() const {
        return lifecycle_ == Lifecycle::Enabled || lifecycle_ == Lifecycle::Started;
    }
};

}  // namespace engine
