/*
 * Turns an object about its own X axis at a steady rate while a direction is set. Commands only
 * store the direction and the late update applies it, so a command holds until another replaces
 * it. The component created last is the one published through the static instance.
 */
#include "fishing_scene/axis_movement_and_rotation_controller.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void AxisMovementAndRotationController::OnCreate() {
    instance = engine::Ref<AxisMovementAndRotationController>(this);
}

void AxisMovementAndRotationController::OnDestroy() {
    // If a newer component has taken over the instance, destroying this one must leave that
    // reference in place.
    if (instance.id() == entityId()) instance.Reset();
}

// After the animators: a command of this frame (the automatic pull's, a state's) turns the reel
// this very frame, whichever order the commanding components update in.
void AxisMovementAndRotationController::OnLateUpdate() {
    float sign = 0;
    if (currentRotationDirection == RotationDirection::Increment) sign = 1;
    if (currentRotationDirection == RotationDirection::Decrement) sign = -1;
    if (sign == 0) return;
    // At 100 degrees per second, a frame of 1/60 s turns the object by 1.67 degrees.
    const float degrees = sign * rotationSpeed * world().time().deltaTime;
    transform().Rotate({1, 0, 0}, degrees, engine::Space::Self);
}

void AxisMovementAndRotationController::Describe(
    engine::TypeBuilder<AxisMovementAndRotationController>& b) {
    b.State("rotationSpeed", &AxisMovementAndRotationController::rotationSpeed);
    b.State("currentRotationDirection",
            &AxisMovementAndRotationController::currentRotationDirection);
    b.Operation("Increment", &AxisMovementAndRotationController::Increment);
    b.Operation("Decrement", &AxisMovementAndRotationController::Decrement);
    b.Operation("Stop", &AxisMovementAndRotationController::Stop);
    b.Operation("ControlRotation", &AxisMovementAndRotationController::ControlRotation);
}
