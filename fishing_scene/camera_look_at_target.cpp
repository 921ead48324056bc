/*
 * Turns the camera's yaw a little each frame while pitch and roll stay as they are. OnStart takes
 * over the authored yaw, and OnLateUpdate then moves currentYRotation and writes it to the
 * transform. Nothing moves until there is a target and a fishing system whose hasCaught is set.
 */
#include "fishing_scene/camera_look_at_target.h"

#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"

void CameraLookAtTarget::OnCreate() {
    instance = engine::Ref<CameraLookAtTarget>(this);
}

void CameraLookAtTarget::OnStart() {
    // The engine reads yaw back in 0..360, so a camera authored at -4 starts here at 356.
    currentYRotation = transform().eulerAngles().y;
}

void CameraLookAtTarget::OnDestroy() {
    // A camera created later may have taken over instance, so only the current holder clears it.
    if (instance.id() == entityId()) instance.Reset();
}

void CameraLookAtTarget::OnLateUpdate() {
    const engine::Object* goal = target.Get();
    const Reelcraft::Fishing::FishingSystem* system =
        Reelcraft::Fishing::FishingSystem::instance.Get();
    if (!goal || !system || !system->hasCaught) return;

    const engine::Vector3 to = goal->transform().position() - transform().position();
    const float bearing = engine::Repeat(engine::Atan2(to.x, to.z) * engine::kRad2Deg, 360.0f);
    // Eases towards the negated bearing, as the camera always has.
    float step = engine::Repeat(-bearing - currentYRotation, 360.0f);
    // Takes the shorter way round. With the target at (1, 0, 1) from the camera the bearing is 45;
    // from yaw 0 the wrapped step is 315, which becomes -45.
    if (step > 180) step -= 360;
    const float fraction = engine::Min(rotationSpeed * world().time().deltaTime, 1.0f);
    // At 60 frames per second and speed 5 the fraction is 1/12, so a step of -45 turns -3.75
    // degrees this frame. The clamped yaw can be negative, which the transform would read back as
    // 360 more, so it is carried over in the field.
    currentYRotation =
        engine::Clamp(currentYRotation + fraction * step, minYRotation, maxYRotation);
    const engine::Vector3 euler = transform().eulerAngles();
    transform().SetEulerAngles({euler.x, currentYRotation, euler.z});
}

void CameraLookAtTarget::Describe(engine::TypeBuilder<CameraLookAtTarget>& b) {
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, minYRotation);
    REELCRAFT_FIELD(b, maxYRotation);
    REELCRAFT_FIELD(b, rotationSpeed);
    b.State("currentYRotation", &CameraLookAtTarget::currentYRotation);
}
