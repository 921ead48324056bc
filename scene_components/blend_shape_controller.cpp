/*
 * Start finds the renderer on the same object and launches one endless routine, which does the
 * work once per frame.
 */
#include "scene_components/blend_shape_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"

void BlendShapeController::OnStart() {
    skinnedMeshRenderer = object().GetComponent<engine::SkinnedMeshRenderer>();
    StartRoutine(Animate());
}

engine::Routine BlendShapeController::Animate() {
    for (;;) {
        if (!isPaused) {
            // Accumulating the phase lets speed change without a jump, and a pause resumes where
            // it stopped.
            time += world().time().deltaTime * speed;
            // Maps the sine from -1..1 to 0..1. A phase of 0 gives 0.5, so the default range of 0
            // to 100 has a weight of 50 there.
            const float wave = engine::Clamp01((std::sin(time) + 1.0f) * 0.5f);
            if (engine::SkinnedMeshRenderer* r = skinnedMeshRenderer.Get())
                r->SetBlendShapeWeight(blendShapeIndex, minValue + wave * (maxValue - minValue));
        }
        co_await engine::NextFrame{};
    }
}

void BlendShapeController::Describe(engine::TypeBuilder<BlendShapeController>& b) {
    REELCRAFT_FIELD(b, blendShapeIndex);
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, minValue);
    REELCRAFT_FIELD(b, maxValue);
    b.State("time", &BlendShapeController::time);
    b.State("isPaused", &BlendShapeController::isPaused);
}
