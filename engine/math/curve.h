#pragma once
// Animation curve: cubic Hermite segments between keyframes, each key carrying its value and the
// slopes (value per unit time) entering (inTangent) and leaving (outTangent) it.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// What Evaluate does outside [first key time, last key time]: hold the end value (Clamp), repeat
// the curve (Loop) or play it back and forth (PingPong).
enum class CurveWrap { Clamp, Loop, PingPong };

struct AnimationCurve {
    std::vector<Keyframe> keys;  // sorted by time
    CurveWrap preWrap = CurveWrap::Clamp, postWrap = CurveWrap::Clamp;

    // 0 keys give 0, 1 key gives its value. Between keys k0 and k1 (dt = k1.time - k0.time) it is
    // the Hermite cubic through k0.value and k1.value with slopes k0.outTangent and k1.inTangent;
    // an infinite tangent on either side makes the segment a step holding k0.value. A key time
    // repeated gives a jump: at that time the later key wins. Does not allocate.
    float Evaluate(float t) const;

    // Inserts key keeping keys sorted (after any keys with the same time); returns its index.
    int AddKey(Keyframe key);
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // Straight line from (t0, v0) to (t1, v1): both keys carry the slope as in and out tangent.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Ease in and out from (t0, v0) to (t1, v1) (zero tangents at both keys).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace engine
