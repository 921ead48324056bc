#pragma once
// The drawn line's geometry: how many polyline points a length gets, and the cubic curve from
// the rod tip to the float.
#include "engine/math/math.h"

namespace Reelcraft::Fishing::Rod {

// x points at 1 metre or less, y at 20 metres or more, linear between, truncated towards zero.
int LineResolution(float distance, engine::Vector2 resolutionRange);

// A cubic curve whose last two control points are both the float.
engine::Vector3 LineBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t,
                           engine::Vector3 floatPosition);

}  // namespace Reelcraft::Fishing::Rod
