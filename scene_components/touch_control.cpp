/*
 * The pointer handlers switch state and OnUpdate does the turning. A press disables
 * AutoMoveAndRotate, a drag sets isDragging, and a release schedules ResumeAutoRotate. OnUpdate
 * itself clears isDragging once nothing is held, and the inertia starts there.
 */
#include "scene_components/touch_control.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_service.h"
#include "scene_components/auto_move_and_rotate.h"

void TouchControl::SetAutoRotate(bool on) {
    if (auto* spin = GetComponent<AutoMoveAndRotate>()) spin->SetEnabled(on);
}

// Presses reach world objects through the interface service's routing; make sure it runs.
void TouchControl::OnCreate() {
    engine::UiService::Of(world());
}

void TouchControl::OnPointerDown() {
    SetAutoRotate(false);
    // Drops a pending resume; otherwise a press within 4 seconds of the last release would see the
    // spin restart mid-hold.
    CancelInvoke();
}

void TouchControl::OnPointerDrag() {
    isDragging = true;
}

void TouchControl::OnPointerUp() {
    Invoke("ResumeAutoRotate", kResumeSeconds);
}

void TouchControl::ResumeAutoRotate() {
    SetAutoRotate(true);
}

void TouchControl::OnUpdate() {
    const engine::Input& input = world().input();
    const float dt = world().time().deltaTime;
    const bool held = input.GetMouseButton(0) || input.touchCount() > 0;
    if (held && isDragging) {
        theSpeed = {-input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"), 1};
        // The factor is capped at 1: at 60 frames a second dt * 200 is about 3.3, so avgSpeed
        // simply equals theSpeed. Smoothing appears only above 200 frames a second.
        avgSpeed = engine::Lerp(avgSpeed, theSpeed, engine::Clamp01(dt * 200));
    } else {
        if (isDragging) {
            isDragging = false;
            theSpeed = avgSpeed;  // the fling
        }
        theSpeed = engine::Lerp(theSpeed, engine::Vector3::Zero(), engine::Clamp01(dt * lerpSpeed));
    }
    const engine::Camera* camera = engine::Camera::Main(world());
    // Negative when the camera is upside down, which flips the turn to match the view; without a
    // camera the sign stays positive.
    const float upY = camera ? camera->transform().up().y : 1.0f;
    const float degrees = upY * theSpeed.x * rotationSpeed;
    if (degrees != 0) transform().Rotate(engine::Vector3::Up(), degrees, engine::Space::World);
}

void TouchControl::Describe(engine::TypeBuilder<TouchControl>& b) {
    b.State("rotationSpeed", &TouchControl::rotationSpeed);
    b.State("lerpSpeed", &TouchControl::lerpSpeed);
    b.State("theSpeed", &TouchControl::theSpeed);
    b.State("avgSpeed", &TouchControl::avgSpeed);
    b.State("isDragging", &TouchControl::isDragging);
    b.Operation("ResumeAutoRotate", &TouchControl::ResumeAutoRotate);
}
