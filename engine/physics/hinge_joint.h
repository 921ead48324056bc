#pragma once
// Hinges the rigid body on this object to another body (or to the world when none is set) about
// an axis through an anchor, both given in this object's local space.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class Rigidbody;

namespace detail {
struct JointProxy;
class PhysicsScene;
}  // namespace detail

class HingeJoint : public Component {
public:
    static void Describe(TypeBuilder<HingeJoint>& b);

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3::Right();

    // Re-connects at once; null hinges the body to the world.
    void SetConnectedBody(Rigidbody* body);
    // Whether the hinge currently holds (it waits while either body is not simulated).
    bool IsConnected() const;
    // The hinge angle in degrees, 0 where it was connected.
    float angle() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsScene;
    detail::JointProxy* proxy_ = nullptr;
};

}  // namespace engine
