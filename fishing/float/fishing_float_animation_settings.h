#pragma once
// How the visible part of a float bobs on the water.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace Reelcraft::Fishing::Float {

struct FishingFloatAnimationSettings {
    static void Describe(engine::TypeBuilder<FishingFloatAnimationSettings>& b);

    engine::Ref<engine::Object> _floatRepresentation;
    engine::AnimationCurve _floatAnimationCurve;
    float _animForce = 0.1f;
    float _animSpeed = 0.3f;
};

}  // namespace Reelcraft::Fishing::Float
