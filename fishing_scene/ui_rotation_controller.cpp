/*
 * Turns a UI image about its z axis, either by an idle swing that advances every frame or by
 * manual steps given as a speed. The two modes exclude each other: a manual turn ends the swing,
 * and only StartPingPongRotation brings it back. The image's rect is taken in OnStart, and without
 * it both modes leave the image alone.
 */
#include "fishing_scene/ui_rotation_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "fishing_scene/triangle_wave.h"

void UIRotationController::OnCreate() {
    // The controller created last becomes the shared instance.
    instance = engine::Ref<UIRotationController>(this);
}

void UIRotationController::OnStart() {
    engine::Image* target = targetImage.Get();
    if (!target) {
        engine::LogError("Target Image is not assigned.");
        return;
    }
    imageRect = target->rectTransform();
}

void UIRotationController::OnDestroy() {
    // Clears the reference only if it still names this controller, so destroying an older one does
    // not drop its successor.
    if (instance.id() == entityId()) instance.Reset();
}

void UIRotationController::OnUpdate() {
    if (!isPingPongActive) return;
    if (engine::RectTransform* rect = imageRect.Get()) {
        // The wave runs from 0 to twice the range, and subtracting the range centres it on 0. With
        // a range of 45 and a speed of 90, z is -45 at 0 s, 0 at 0.5 s and 45 at 1 s.
        const float z =
            TriangleWave(pingPongTime * pingPongSpeed, 2 * pingPongRange) - pingPongRange;
        rect->transform().SetLocalEulerAngles({0, 0, z});
    }
    pingPongTime += world().time().deltaTime;
}

void UIRotationController::RotateIncrement(float speed) {
    Rotate(speed);
}
void UIRotationController::RotateDecrement(float speed) {
    Rotate(-speed);
}

// Scaled by the frame time, so it has to be called every frame to turn at the given speed.
void UIRotationController::Rotate(float degreesPerSecond) {
    isPingPongActive = false;
    if (engine::RectTransform* rect = imageRect.Get())
        rect->transform().Rotate({0, 0, degreesPerSecond * world().time().deltaTime},
                                 engine::Space::Self);
}

void UIRotationController::StartPingPongRotation() {
    // Repeated calls must not restart a running swing, which would jump back to its low end.
    if (isPingPongActive) return;
    pingPongTime = 0;
    isPingPongActive = true;
}

void UIRotationController::StopPingPongRotation() {
    isPingPongActive = false;
}

void UIRotationController::Describe(engine::TypeBuilder<UIRotationController>& b) {
    REELCRAFT_FIELD(b, targetImage);
    b.State("imageRect", &UIRotationController::imageRect);
    REELCRAFT_FIELD(b, pingPongSpeed);
    REELCRAFT_FIELD(b, pingPongRange);
    b.State("isPingPongActive", &UIRotationController::isPingPongActive);
    b.State("pingPongTime", &UIRotationController::pingPongTime);
    b.Operation("RotateIncrement", &UIRotationController::RotateIncrement);
    b.Operation("RotateDecrement", &UIRotationController::RotateDecrement);
    b.Operation("StartPingPongRotation", &UIRotationController::StartPingPongRotation);
    b.Operation("StopPingPongRotation", &UIRotationController::StopPingPongRotation);
}
