#include "engine/physics/sphere_collider.h"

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

}  // namespace engine
