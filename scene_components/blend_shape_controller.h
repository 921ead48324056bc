#pragma once
// Drives one blend shape of its skinned mesh with a sine: each frame, unless paused, the phase
// grows by frame time x `speed` and the weight is minValue + (sin(phase) + 1) / 2 x (maxValue -
// minValue). Blend shapes are state only: nothing draws them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class SkinnedMeshRenderer;
}

class BlendShapeController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BlendShapeController>& b);

    int blendShapeIndex = 0;
    float speed = 1;
    float minValue = 0;
    float maxValue = 100;

    void OnStart() override;

private:
    engine::Routine Animate();

    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    float time = 0;
    bool isPaused = false;
};
