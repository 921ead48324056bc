#pragma once
// A follow camera: keeps `followPosition` from its target, in the target's own frame (with
// `useRotation`) or in world axes, easing there in physics steps, and looks at a point near the
// target; with `tiltWithSlopes` it rolls with the target's up direction.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
}

class CameraController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraController>& b);

    // The blend towards the tilted rotation takes this share of `followSpeed` each step, not
    // scaled by time.
    static constexpr float kTiltShare = 0.05f;

    static inline engine::Ref<CameraController> Static;  // the last follow camera started

    engine::Ref<engine::Object> target;
    engine::Vector3 lookAtOffset{0, 0, 0};
    engine::Vector3 followPosition{0, 2, -5};
    bool useRotation = true;
    bool tiltWithSlopes = false;
    float followSpeed = 5;

    engine::Vector3 goalPos{0, 0, 0};
    engine::Vector3 finalLookPos{0, 0, 0};
    engine::Quaternion goalRot;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // Snaps the camera to its follow position with Euler angles (0, 0, 0).
    void SetMiningPosition();

private:
    // The point `offset` from the target: x along its right, y its up, z its forward, or in
    // world axes without `useRotation`.
    engine::Vector3 Offset(const engine::Object& from, engine::Vector3 offset,
                           bool targetFrame) const;
};
