/*
 * Describes a box collider's shape and its editable fields. The setters store the value before
 * they call ShapeChanged.
 */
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
    // Resets the whole description first, so nothing from an earlier shape stays in a reused
    // `out`.
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Box;
    out.center = center;
    out.size = size;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, size);
    b.Check([](const BoxCollider& box, std::string& error) {
        // Zero, negative and NaN sizes all fail this test.
        if (box.size.x > 0 && box.size.y > 0 && box.size.z > 0) return true;
        error = "field 'size': a collider needs a size above 0 on every axis";
        return false;
    });
}

}  // namespace engine
