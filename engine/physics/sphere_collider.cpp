#include "engine/physics/sphere_collider.h"

#include "engine/core/registry.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void SphereCollider::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Sphere;
    out.center = center;
    out.radius = radius;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, radius);
}

}  // namespace engine
