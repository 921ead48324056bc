/*
 * Turns a requested displacement into a new position, contact flags and OnCollisionEnter calls.
 * Move syncs the physics scene, lets a CharacterMotor sweep the capsule from the proxy's pose,
 * applies the resulting offset to the transform and syncs again. Flags, grounded state and
 * velocity are stored before the callbacks run, so components that hear of a contact read the
 * result of this move. touching_ carries contacts between frames and decides which ones are new.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/world.h"

namespace engine {

void CharacterController::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Capsule;
    // Makes the shape code keep the capsule upright and build the slimmer sweep shape that Move
    // requires.
    out.character = true;
    out.center = center;
    out.radius = radius;
    out.height = height;
    out.direction = 1;
    out.skinWidth = skinWidth;
}

CollisionFlags CharacterController::Move(Vector3 displacement) {
    detail::ColliderProxy* proxy = physicsProxy();
    // Returning here leaves the flags, grounded state, velocity and lastMove of the previous move
    // in place.
    if (!proxy || !proxy->sweepShape || !isActiveAndEnabled()) {
        LogWarning("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    lastMove_ = displacement;
    detail::PhysicsScene& scene = world().Service<PhysicsWorld>().scene();
    scene.SyncIfStale();
    detail::CharacterMotor motor(scene.queries(), *proxy, *this);
    const Vector3 start = detail::FromBullet(proxy->pose.getOrigin());
    // The motor works on the capsule centre, which is off the transform's position when center is
    // not zero, so only the difference is applied.
    const Vector3 delta = motor.Run(start, displacement) - start;
    const bool moved = delta != Vector3::Zero();
    if (moved) transform().SetPosition(transform().position() + delta);
    scene.SyncIfStale();

    flags_ = motor.flags;
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? delta / dt : Vector3::Zero();

    // A contact counts as new unless it was touched in this frame or the last frame with moves.
    const int64_t frame = world().time().frameCount;
    // Further moves in one frame skip this. With a wall touched in frame 10 and moves in 11 and 12
    // that miss it, frame 12 keeps entries from 11 on and forgets the wall. With no moves between
    // 10 and 14, frame 14 still knows it.
    if (frame != moveFrame_) {
        previousMoveFrame_ = moveFrame_;
        moveFrame_ = frame;
        const int64_t keepFrom = previousMoveFrame_;
        touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                       [keepFrom](const Touch& t) { return t.frame < keepFrom; }),
                        touching_.end());
    }
    for (int i = 0; i < motor.hitCount; ++i) {
        // A callback for an earlier hit may have disabled this controller or destroyed the next
        // collider.
        if (!isActiveAndEnabled()) break;
        const detail::CharacterMotor::Hit& hit = motor.hits[i];
        Collider& other = *hit.collider;
        if (other.IsDestroyed()) continue;
        const uint32_t order = other.entityId().generation;
        auto known = std::find_if(touching_.begin(), touching_.end(),
                                  [order](const Touch& t) { return t.order == order; });
        if (known != touching_.end()) {
            known->frame = frame;
            continue;
        }
        // Stored before the callbacks, so a Move made inside one does not report the same contact
        // again.
        touching_.push_back({order, frame});
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        const Vector3 otherVelocity =
            collision.rigidbody ? collision.rigidbody->velocity() : Vector3::Zero();
        collision.relativeVelocity = otherVelocity - velocity_;
        collision.contacts[0] = {hit.point, hit.normal, 0.0f, this, &other};
        collision.contactCount = 1;
        Object& self = object();
        // Indexed, with the size read on each pass, because a callback may change the component
        // list.
        for (size_t c = 0; c < self.components().size(); ++c) {
            Component* component = self.components()[c].get();
            if (component->isActiveAndEnabled()) component->OnCollisionEnter(collision);
        }
    }
    return flags_;
}

void CharacterController::Describe(TypeBuilder<CharacterController>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, radius);
    REELCRAFT_FIELD(b, height);
    REELCRAFT_FIELD(b, slopeLimit);
    REELCRAFT_FIELD(b, stepOffset);
    REELCRAFT_FIELD(b, skinWidth);
    b.Property("isGrounded", &CharacterController::isGrounded);
    b.Property("velocity", &CharacterController::velocity);
    b.Operation("Move", &CharacterController::Move);
}

}  // namespace engine
