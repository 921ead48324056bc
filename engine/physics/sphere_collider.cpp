/*
 * Holds a sphere's centre and radius and reports them as a ShapeDesc; the setters also call
 * ShapeChanged, which a direct write to the fields skips.
 */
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
    // Starts from defaults so that nothing left in a reused out survives.
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Sphere;
    out.center = center;
    out.radius = radius;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, center);
    REELCRAFT_FIELD(b, radius);
    b.Check([](const SphereCollider& sphere, std::string& error) {
        // Written as a positive test, so NaN is refused too.
        if (sphere.radius > 0) return true;
        error = "field 'radius': a collider needs a radius above 0";
        return false;
    });
}

}  // namespace engine
