#pragma once
// Shorthands that reach the tween service through the transform's world:
//   DoScale(transform(), 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo);
#include "engine/tween/tween_service.h"

namespace engine {

TweenBuilder DoMove(Transform& transform, Vector3 worldPosition, float duration);
TweenBuilder DoLocalMove(Transform& transform, Vector3 localPosition, float duration);
TweenBuilder DoRotate(Transform& transform, Vector3 eulerAngles, float duration);
TweenBuilder DoLocalRotate(Transform& transform, Vector3 localEulerAngles, float duration);
TweenBuilder DoScale(Transform& transform, Vector3 localScale, float duration);
TweenBuilder DoScale(Transform& transform, float uniformScale, float duration);
TweenBuilder DoShakeRotation(Transform& transform, float duration, Vector3 strength,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true,
                             ShakeRandomness mode = ShakeRandomness::Full);
TweenBuilder DoShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true,
                             ShakeRandomness mode = ShakeRandomness::Full);
TweenBuilder DoJump(Transform& transform, Vector3 worldPosition, float jumpPower, int numJumps,
                    float duration);
// Kills every tween on the object; complete = true sends each to its end and runs completions.
int KillTweensOf(Object& object, bool complete = false);

}  // namespace engine
