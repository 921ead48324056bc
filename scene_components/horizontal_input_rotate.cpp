/*
 * Turns horizontal drag into a rotation scaled by frame time, and leaves the transform alone when
 * there is no drag.
 */
#include "scene_components/horizontal_input_rotate.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"

void HorizontalInputRotate::OnUpdate() {
    const float axis = world().input().GetAxis("Mouse X");
    if (axis == 0) return;
    // An axis of 0.5 at speed 100 over a 0.02 s frame gives -1 degree.
    const float degrees = -(axis * rotationSpeed * world().time().deltaTime);
    transform().Rotate(engine::Vector3::Right(), degrees, engine::Space::Self);
}

void HorizontalInputRotate::Describe(engine::TypeBuilder<HorizontalInputRotate>& b) {
    REELCRAFT_FIELD(b, rotationSpeed);
}
