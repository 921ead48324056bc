/*
 * Forwards a hinge component's life cycle and changes to the physics scene of its world, and reads
 * the hinge's state back through `proxy_`. Without a proxy, disabling and re-connecting leave the
 * scene alone.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

detail::PhysicsScene& SceneOf(const Component& component) {
    return component.world().Service<PhysicsWorld>().scene();
}

}  // namespace

void HingeJoint::OnEnable() {
    SceneOf(*this).AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (proxy_) SceneOf(*this).RemoveJoint(*this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = Ref<Rigidbody>(body);
    if (proxy_) SceneOf(*this).RebuildJoint(*this);
}

// A proxy can exist without a constraint, as when the connected body is inactive, so both are
// checked.
bool HingeJoint::IsConnected() const {
    return proxy_ && proxy_->constraint;
}

float HingeJoint::angle() const {
    if (!proxy_ || !proxy_->constraint) return 0;
    return proxy_->constraint->getHingeAngle() * kRad2Deg;
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& b) {
    REELCRAFT_FIELD(b, connectedBody);
    REELCRAFT_FIELD(b, anchor);
    REELCRAFT_FIELD(b, axis);
    b.Property("angle", &HingeJoint::angle);
}

}  // namespace engine
