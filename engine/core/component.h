#pragma once
// The component base class. A component overrides only the moments it uses; the world calls
// them (see DESIGN.md, "Lifecycle moments" and "One frame").
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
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
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // OnCreate ran
    bool started_ = false;      // OnStart ran
    bool enableSent_ = false;   // OnEnable ran and no OnDisable since
    bool startQueued_ = false;  // waiting in the world's start list
};

}  // namespace engine
