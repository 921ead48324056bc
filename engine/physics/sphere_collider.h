#pragma once
#include "engine/core/type_builder_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& b);

    Vector3 center;
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    void SetCenter(Vector3 value);
    void SetRadius(float value);
    void DescribeShape(ShapeDesc& out) const override;
};

}  // namespace engine
