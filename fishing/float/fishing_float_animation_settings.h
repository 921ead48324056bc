#pragma once
// How the visible part of a float bobs on the water.
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace Reelcraft::Fishing::Float {

struct FishingFloatAnimationSettings {
    engine::Ref<engine::Object> _floatRepresentation;
    engine::AnimationCurve _floatAnimationCurve;
    float _animForce = 0.1f;
    float _animSpeed = 0.3f;
};

}  // namespace Reelcraft::Fishing::Float
