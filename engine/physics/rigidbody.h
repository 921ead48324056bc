#pragma once
// A simulated body. Its object's transform is written from the simulation after every physics
// step; a transform written by game code moves (teleports) the body before the next step and
// keeps its velocity. The colliders on its object and on descendants without a body of their
// own form its shape.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

namespace detail {
struct BodyProxy;
class PhysicsScene;
}  // namespace detail

enum class ForceMode {
    Force,           // newtons, over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over the next step, whatever the mass
};
constexpr int EnumCount(ForceMode) {
    return 4;
}

class Rigidbody : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& b);

    float mass = 1.0f;
    float drag = 0.0f;          // per second: each step scales the velocity by 1 - drag * dt
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    // Kinematic bodies follow their transform and push dynamic bodies without being pushed.
    bool isKinematic = false;
    bool freezeRotation = false;

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // Degrees per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);
    // The body's pose in the simulation (its object's transform after the last step).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque about the world axes; VelocityChange is in degrees per second.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsScene;
    detail::BodyProxy* proxy_ = nullptr;  // owned by the physics world while simulated
    // Kept while the body is not simulated, so a scene can give it a starting velocity.
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace engine
