/*
 * Ties a collider component to the physics scene: enabling registers it, disabling removes it, and
 * a shape change rebuilds its record. proxy_ links these steps, and is null while the scene holds
 * no record. Bounds come from the component's own fields and transform, so they work without a
 * record.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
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

void Collider::OnEnable() {
    SceneOf(*this).AddCollider(*this);
}

void Collider::OnDisable() {
    if (proxy_) SceneOf(*this).RemoveCollider(*this);
}

void Collider::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger = trigger;
    ShapeChanged();
}

// Without a record there is nothing to rebuild, and the new values simply stay in the fields.
void Collider::ShapeChanged() {
    if (proxy_) SceneOf(*this).RebuildCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the scene's record decides, even when it names no body. The hierarchy is
    // searched only without a record.
    if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    return object().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    // Measured from the transform as it is now, whether or not the simulation has caught up.
    detail::ColliderProxy probe;
    // The local probe never gets a Bullet shape, so WorldAabb measures it from its dimensions.
    // That path yields nothing for meshes, hence their own case below.
    DescribeShape(probe.desc);
    const Transform& t = transform();
    probe.scale = t.lossyScale();
    const btTransform pose = detail::ColliderPose(probe.desc, t);
    Vector3 lo;
    Vector3 hi;
    switch (probe.desc.kind) {
        case ColliderShapeKind::None:
            return {t.position(), Vector3::Zero()};
        case ColliderShapeKind::Mesh: {
            // Without this check the inverted infinite box would be returned. A non-zero count
            // requires vertices to be set, as the loop dereferences it.
            if (probe.desc.vertexCount == 0) return {t.position(), Vector3::Zero()};
            lo = Vector3{kInfinity, kInfinity, kInfinity};
            hi = Vector3{kNegativeInfinity, kNegativeInfinity, kNegativeInfinity};
            for (Vector3 v : *probe.desc.vertices) {
                const Vector3 p = t.TransformPoint(v);
                lo = engine::Min(lo, p);
                hi = engine::Max(hi, p);
            }
            break;
        }
        default:
            detail::WorldAabb(probe, pose, lo, hi);
            break;
    }
    return Bounds::FromMinMax(lo, hi);
}

Object& Collision::object() const {
    return collider->object();
}
Transform& Collision::transform() const {
    return collider->transform();
}

void Collider::Describe(TypeBuilder<Collider>& b) {
    REELCRAFT_FIELD(b, isTrigger);
    b.Operation("SetIsTrigger", &Collider::SetIsTrigger);
}

}  // namespace engine
