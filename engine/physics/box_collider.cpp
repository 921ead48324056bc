#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    size = value;
    ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Box;
    out.center = center;
    out.size = size;
}

}  // namespace engine
