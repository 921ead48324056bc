/*
 * Turns the line's length into a point count and evaluates the cubic curve the points lie on. Both
 * functions depend on their arguments alone and keep no state.
 */
#include "fishing/rod/line_curve.h"

namespace Reelcraft::Fishing::Rod {

int LineResolution(float distance, engine::Vector2 resolutionRange) {
    const float s = engine::Clamp01((distance - 1.0f) / 19.0f);
    const float points = resolutionRange.x + (resolutionRange.y - resolutionRange.x) * s;
    // Saturating truncation: authored ranges far outside int must not be undefined behaviour.
    return engine::detail::SaturatingToInt(static_cast<double>(points));
}

engine::Vector3 LineBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t,
                           engine::Vector3 floatPosition) {
    const float u = 1.0f - t;
    // The four weights sum to 1, so equal control points give that same point.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) +
           floatPosition * (t * t * t);
}

}  // namespace Reelcraft::Fishing::Rod
