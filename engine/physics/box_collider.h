#pragma once
#include "engine/core/type_builder_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& b);

    Vector3 center;                 // in the object's local space
    Vector3 size = Vector3::One();  // before the object's scale

    void SetCenter(Vector3 value);
    void SetSize(Vector3 value);
    void DescribeShape(ShapeDesc& out) const override;
};

}  // namespace engine
