/*
 * Places a camera relative to its target: once at start, then in each physics step, where it eases
 * towards the goal position and turns to a look point. Both points come from one offset helper, so
 * the target's frame or world axes apply to both alike. A target that does not resolve leaves the
 * position alone.
 */
#include "scene_components/camera_controller.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/runtime/world.h"

engine::Vector3 CameraController::Offset(const engine::Object& from, engine::Vector3 offset,
                                         bool targetFrame) const {
    const engine::Transform& t = from.transform();
    if (!targetFrame) return t.position() + offset;
    return t.position() + offset.z * t.forward() + offset.y * t.up() + offset.x * t.right();
}

void CameraController::OnStart() {
    Static = this;
    // Passes true whatever `useRotation` says, so with world axes the first physics steps ease
    // from the target-frame point to the world-axes one.
    if (const engine::Object* followed = target.Get())
        transform().SetPosition(Offset(*followed, followPosition, true));
}

void CameraController::OnPhysicsStep() {
    const engine::Object* followed = target.Get();
    if (!followed) return;
    goalPos = Offset(*followed, followPosition, useRotation);
    finalLookPos = Offset(*followed, lookAtOffset, useRotation);
    engine::Transform& self = transform();
    // Clamped so the share covered stays at most 1: speed 5 with a delta of 0.02 s covers 0.1 of
    // the remaining distance.
    const float step = engine::Clamp01(followSpeed * world().time().deltaTime);
    self.SetPosition(engine::Lerp(self.position(), goalPos, step));
    if (tiltWithSlopes) {
        // Measured from the position just set, so the aim fits where the camera now stands.
        goalRot = engine::Quaternion::LookRotation(finalLookPos - self.position(),
                                                   followed->transform().up());
        // With the default `followSpeed` the blend is 5 x 0.05 = 0.25 a step.
        self.SetRotation(engine::Slerp(self.rotation(), goalRot, followSpeed * kTiltShare));
    } else {
        self.LookAt(finalLookPos);
    }
}

void CameraController::OnDestroy() {
    // A camera started later may have taken over `Static`, and must keep it.
    if (Static.Get() == this) Static = nullptr;
}

void CameraController::SetMiningPosition() {
    engine::Transform& self = transform();
    if (const engine::Object* followed = target.Get())
        self.SetPosition(Offset(*followed, followPosition, useRotation));
    self.SetEulerAngles({0, 0, 0});
}

void CameraController::Describe(engine::TypeBuilder<CameraController>& b) {
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, lookAtOffset);
    REELCRAFT_FIELD(b, followPosition);
    REELCRAFT_FIELD(b, useRotation);
    REELCRAFT_FIELD(b, tiltWithSlopes);
    REELCRAFT_FIELD(b, followSpeed);
    b.State("goalPos", &CameraController::goalPos);
    b.State("finalLookPos", &CameraController::finalLookPos);
    b.State("goalRot", &CameraController::goalRot);
    b.Operation("SetMiningPosition", &CameraController::SetMiningPosition);
}
