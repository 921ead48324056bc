/*
 * Each frame a ray goes down from the object, and a hit hands the ground normal and the current
 * pose to a pure static function whose result becomes the new rotation. A miss leaves the rotation
 * as it was.
 */
#include "scene_components/adjust_slope.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"

engine::Quaternion adjustSlope::Tilted(engine::Quaternion current, engine::Vector3 up,
                                       engine::Vector3 normal) {
    const engine::Quaternion p = engine::Quaternion::FromToRotation(up, normal) * current;
    // Replacing y breaks the unit length of p, hence the division below. When up already equals
    // the normal, p is the current rotation and nothing changes.
    const engine::Quaternion mixed{p.x, current.y, p.z, p.w};
    const float norm = std::sqrt(engine::Dot(mixed, mixed));
    if (norm < 1e-6f) return current;
    return {mixed.x / norm, mixed.y / norm, mixed.z / norm, mixed.w / norm};
}

void adjustSlope::OnUpdate() {
    engine::Transform& t = transform();
    // "Default" is layer 0 in every build.
    constexpr engine::LayerMask kDefault = engine::LayerMask::FromLayer(0);
    engine::RaycastHit hit;
    // The offset is added in world axes, so it does not turn with the object.
    if (!engine::Physics::Raycast(world(), t.position() + originOffset, engine::Vector3::Down(),
                                  maxRayDist, kDefault, &hit))
        return;
    t.SetRotation(Tilted(t.rotation(), t.up(), hit.normal));
}

void adjustSlope::Describe(engine::TypeBuilder<adjustSlope>& b) {
    REELCRAFT_FIELD(b, originOffset);
    REELCRAFT_FIELD(b, maxRayDist);
}
