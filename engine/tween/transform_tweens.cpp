/*
 * Forwards the shorthands to the TweenService of the world that the transform's object lives in,
 * so game code can start or kill tweens without holding the service. Nothing is stored here: the
 * returned TweenBuilder comes straight from the service, and its setters act on the record kept
 * there. The route runs from transform to object to world to service, so the object must already
 * belong to a world.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/object.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Looked up on each call and not cached, so transforms in different worlds reach their own
// service.
TweenService& ServiceOf(Transform& transform) {
    return Tweens(transform.object().world());
}

}  // namespace

TweenBuilder DoMove(Transform& transform, Vector3 worldPosition, float duration) {
    return ServiceOf(transform).DoMove(transform, worldPosition, duration);
}

TweenBuilder DoLocalMove(Transform& transform, Vector3 localPosition, float duration) {
    return ServiceOf(transform).DoLocalMove(transform, localPosition, duration);
}

TweenBuilder DoRotate(Transform& transform, Vector3 eulerAngles, float duration) {
    return ServiceOf(transform).DoRotate(transform, eulerAngles, duration);
}

TweenBuilder DoLocalRotate(Transform& transform, Vector3 localEulerAngles, float duration) {
    return ServiceOf(transform).DoLocalRotate(transform, localEulerAngles, duration);
}

TweenBuilder DoScale(Transform& transform, Vector3 localScale, float duration) {
    return ServiceOf(transform).DoScale(transform, localScale, duration);
}

TweenBuilder DoScale(Transform& transform, float uniformScale, float duration) {
    return ServiceOf(transform).DoScale(transform, uniformScale, duration);
}

TweenBuilder DoShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                             float randomness, bool fadeOut, ShakeRandomness mode) {
    return ServiceOf(transform).DoShakeRotation(transform, duration, strength, vibrato, randomness,
                                                fadeOut, mode);
}

TweenBuilder DoShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut, ShakeRandomness mode) {
    return ServiceOf(transform).DoShakeRotation(transform, duration, strength, vibrato, randomness,
                                                fadeOut, mode);
}

TweenBuilder DoJump(Transform& transform, Vector3 worldPosition, float jumpPower, int numJumps,
                    float duration) {
    return ServiceOf(transform).DoJump(transform, worldPosition, jumpPower, numJumps, duration);
}

// Starts from the object, so no transform is needed. The result counts the tweens still alive when
// the service reached them, whether they were completed or just stopped.
int KillTweensOf(Object& object, bool complete) {
    return Tweens(object.world()).KillTweensOf(object, complete);
}

}  // namespace engine
