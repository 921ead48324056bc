/*
 * Moves the camera's field of view towards targetFOV by a share of the remaining distance that
 * grows with transitionTime. SetFOVSmoothly sets the goal and restarts that time, and OnUpdate
 * does the easing until the goal is reached. OnStart must run first, because it finds the camera
 * on the same object.
 */
#include "fishing_scene/fov_camera_controller.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"

void FovCameraController::OnCreate() {
    instance = engine::Ref<FovCameraController>(this);
}

void FovCameraController::OnStart() {
    targetCamera = GetComponent<engine::Camera>();
    if (auto* camera = targetCamera.Get()) targetFOV = camera->fieldOfView;
    SetFOVSmoothly(55);
}

void FovCameraController::OnDestroy() {
    if (instance.id() == entityId()) instance.Reset();
}

void FovCameraController::SetFOVSmoothly(float newFOV) {
    // Without a camera the request is dropped, so isChangingFOV stays false.
    if (!targetCamera) return;
    transitionTime = 0;
    targetFOV = engine::Clamp(newFOV, 10.0f, 120.0f);
    isChangingFOV = true;
}

void FovCameraController::OnUpdate() {
    engine::Camera* camera = targetCamera.Get();
    const float dt = world().time().deltaTime;
    // Paused (no scaled time): the fraction below would otherwise keep pulling at its last value.
    if (!isChangingFOV || !camera || dt <= 0.0f) return;
    transitionTime += dt;
    // A zero duration means "at once" rather than a division by zero.
    const float t = fovTransitionDuration > 0.0f
                        ? engine::Clamp01(transitionTime / fovTransitionDuration)
                        : 1.0f;
    const float current = camera->fieldOfView;
    // The share applies to what is left, not to the starting distance. From 60 to 55 over 1 s at
    // 60 frames per second, the first frame moves 1/60 of 5 degrees, and the view settles well
    // before the second is up.
    camera->fieldOfView = current + (targetFOV - current) * t;
    // Snaps to the exact goal once within 0.01 degrees and ends the easing.
    if (std::fabs(camera->fieldOfView - targetFOV) < 0.01f) {
        camera->fieldOfView = targetFOV;
        isChangingFOV = false;
    }
}

void FovCameraController::Describe(engine::TypeBuilder<FovCameraController>& b) {
    REELCRAFT_FIELD(b, fovTransitionDuration);
    b.State("isChangingFOV", &FovCameraController::isChangingFOV);
    b.State("targetFOV", &FovCameraController::targetFOV);
    b.State("transitionTime", &FovCameraController::transitionTime);
    b.Operation("SetFOVSmoothly", &FovCameraController::SetFOVSmoothly);
}
