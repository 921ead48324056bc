/*
 * Passes a component's reads and writes on to its simulated body, reached through proxy_. Writers
 * go through Dynamic, which gives null for a body that is kinematic or not simulated, so a push on
 * such a body is dropped, while the velocity setters still store their value in the member.
 * Readers ask the body when there is a proxy and otherwise fall back on the stored velocity or the
 * transform. Angular velocity is in degrees per second in the members and in radians inside
 * Bullet.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/registry.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

detail::PhysicsScene& SceneOf(const Component& component) {
    return component.world().Service<PhysicsWorld>().scene();
}

// The simulated body when it moves by forces (not kinematic), with field changes applied first.
btRigidBody* Dynamic(const Rigidbody& rigidbody, detail::BodyProxy* proxy) {
    if (!proxy) return nullptr;
    // Must run before the kinematic test, so that code which clears isKinematic and pushes the
    // body at once already finds it dynamic.
    SceneOf(rigidbody).ApplySettings(*proxy);
    return proxy->kinematic ? nullptr : proxy->body.get();
}

}  // namespace

void Rigidbody::OnEnable() {
    SceneOf(*this).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (proxy_) SceneOf(*this).RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 value) {
    velocity_ = value;
    if (btRigidBody* body = Dynamic(*this, proxy_)) {
        body->setLinearVelocity(detail::ToBullet(value));
        // A sleeping body is not moved by the simulation, so a real velocity has to wake it;
        // setting zero leaves a resting body asleep.
        if (value != Vector3::Zero()) body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getAngularVelocity()) * kRad2Deg
                  : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (btRigidBody* body = Dynamic(*this, proxy_)) {
        body->setAngularVelocity(detail::ToBullet(degreesPerSecond * kDeg2Rad));
        if (degreesPerSecond != Vector3::Zero()) body->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    // Without a simulated body the transform is the only pose there is.
    if (!proxy_) return transform().position();
    return detail::FromBullet(proxy_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!proxy_) return transform().rotation();
    return detail::FromBullet(proxy_->body->getWorldTransform().getRotation());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = Dynamic(*this, proxy_);
    if (!body) return;
    body->activate(true);
    const btVector3 f = detail::ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels the division in the integration: 10 on 2 kg becomes
            // a force of 20, which adds 10 * dt to the velocity.
            body->applyCentralForce(f * proxy_->mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Added to the velocity directly because an impulse would be divided by the mass; the
            // linear factor drops the change on locked axes.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = Dynamic(*this, proxy_);
    if (!body) return;
    body->activate(true);
    const btVector3 t = detail::ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and the body holds only the inverse
            // tensor, so it is inverted back. A zero determinant means there is no inverse, and
            // the call then adds nothing.
            if (inverse.determinant() != 0) body->applyTorque(inverse.inverse() * t);
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() +
                                     t * kDeg2Rad * body->getAngularFactor());
            break;
    }
}

void Rigidbody::Sleep() {
    btRigidBody* body = Dynamic(*this, proxy_);
    if (!body) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // The velocities are cleared first, so a later WakeUp starts from rest and does not resume the
    // old motion.
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Dynamic(*this, proxy_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return proxy_ && !proxy_->kinematic && !proxy_->body->isActive();
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& b) {
    REELCRAFT_FIELD(b, mass);
    REELCRAFT_FIELD(b, drag);
    REELCRAFT_FIELD(b, angularDrag);
    REELCRAFT_FIELD(b, useGravity);
    REELCRAFT_FIELD(b, isKinematic);
    REELCRAFT_FIELD(b, freezeRotation);
    // Velocities go through accessors because a write has to reach the simulated body as well as
    // the member; the plain fields above are picked up later by ApplySettings.
    b.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    b.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    b.Property("isSleeping", &Rigidbody::IsSleeping);
    b.Operation("AddForce", &Rigidbody::AddForce);
    b.Operation("SetVelocity", &Rigidbody::SetVelocity);
    b.Operation("Sleep", &Rigidbody::Sleep);
    b.Operation("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
