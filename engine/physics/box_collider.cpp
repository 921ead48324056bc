#include "engine/physics/box_collider.h"

#include "engine/core/registry.h"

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

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, size);
}

}  // namespace engine
