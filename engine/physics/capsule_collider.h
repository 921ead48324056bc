#pragma once
#include "engine/core/type_builder_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& b);

    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than twice the radius
    int direction = 1;    // the long axis: 0 = X, 1 = Y, 2 = Z

    void SetCenter(Vector3 value);
    void SetRadius(float value);
    void SetHeight(float value);
    void DescribeShape(ShapeDesc& out) const override;
};

}  // namespace engine
