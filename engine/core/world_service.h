#pragma once
// A facility that plugs into the frame loop without the core knowing it (physics, animation,
// tweens, user interface, audio, ads). The world creates one per type on first use.
namespace engine {

class Object;
class Component;

class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void BeginFrame() {}               // step 1, after input is sampled
    virtual void PhysicsStep(float /*dt*/) {}  // step 4, after the components' OnPhysicsStep
    virtual void Navigate(float /*dt*/) {}     // step 5, after OnUpdate, scaled frame time
    virtual void Animate(float /*dt*/) {}      // step 7
    virtual void Tween(float /*dt*/) {}        // step 8, scaled frame time
    virtual void EndOfFrame() {}               // step 10, before destroyed objects are freed
    virtual void OnObjectDestroyed(Object& /*object*/) {}           // at the Destroy call
    virtual void OnComponentDestroyed(Component& /*component*/) {}  // at the Destroy call
    virtual void OnObjectDeactivated(Object& /*object*/) {}         // left the active hierarchy
};

}  // namespace engine
