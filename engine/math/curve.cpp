/*
 * Evaluates keyframe curves and builds simple two-key ones. Evaluate maps a time outside the keys
 * into their range by the wrap mode, finds the surrounding segment by binary search and hands its
 * two keys to the Hermite cubic. The search needs keys sorted by time: AddKey keeps that order,
 * while code that fills keys directly must provide it.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

float HermiteSegment(const Keyframe& k0, const Keyframe& k1, float t) {
    const float dt = k1.time - k0.time;
    // Written as a negation so that a NaN dt also leaves here, before the division.
    if (!(dt > 0.0f)) return k1.value;
    // Must come before the cubic: at s = 0 the weight h10 is 0, and 0 * infinity would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float Wrap(CurveWrap mode, float t, float start, float length) {
    switch (mode) {
        case CurveWrap::Loop:
            return start + Repeat(t - start, length);
        case CurveWrap::PingPong:
            return start + PingPong(t - start, length);
        case CurveWrap::Clamp:
            break;
    }
    return t;
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (keys.size() == 1) return first.value;
    const float length = last.time - first.time;
    // Both range tests are strict, so the last key time itself is not wrapped: a loop over 0..1
    // gives its end value at 1, although Repeat(1, 1) is 0.
    if (t < first.time) {
        if (preWrap == CurveWrap::Clamp || !(length > 0.0f)) return first.value;
        t = Wrap(preWrap, t, first.time, length);
    } else if (t > last.time) {
        if (postWrap == CurveWrap::Clamp || !(length > 0.0f)) return last.value;
        t = Wrap(postWrap, t, first.time, length);
    }
    // The first key later than t; t lies in [prev.time, next.time).
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    // Reached when t equals the last key time or is NaN, since neither is less than any key time.
    if (next == keys.end()) return last.value;
    if (next == keys.begin()) return first.value;
    return HermiteSegment(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float v, const Keyframe& k) { return v < k.time; });
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve c;
    c.keys = {Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve c;
    c.keys = {Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}};
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.keys = {Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
    return c;
}

}  // namespace engine
