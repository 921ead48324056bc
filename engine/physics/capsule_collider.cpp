/*
 * Describes a capsule collider's shape and its editable fields. The setters store the value before
 * they call ShapeChanged, and DescribeShape fills a fresh description from the fields.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/core/registry.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Capsule;
    out.center = center;
    out.radius = radius;
    out.height = height;
    // Only 0, 1 and 2 are passed on; another value, such as -1 or 3, becomes 1.
    out.direction = direction < 0 || direction > 2 ? 1 : direction;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, radius);
    REELCRAFT_FIELD(b, height);
    REELCRAFT_FIELD(b, direction);
    b.Check([](const CapsuleCollider& capsule, std::string& error) {
        // Written as "above 0" so that NaN is refused along with zero and negative values.
        if (capsule.radius > 0 && capsule.height > 0) return true;
        error = "fields 'radius' and 'height': a collider needs both above 0";
        return false;
    });
}

}  // namespace engine
