#pragma once
// Tilts its object to the ground below: the rotation that turns its up onto the ground's normal,
// keeping the current rotation's y part, normalised (a mix that has no length keeps the rotation).
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

class adjustSlope : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<adjustSlope>& b);

    engine::Vector3 originOffset;
    float maxRayDist = 100;

    // The tilted rotation for a ground normal, from the current rotation.
    static engine::Quaternion Tilted(engine::Quaternion current, engine::Vector3 up,
                                     engine::Vector3 normal);

    void OnUpdate() override;
};
