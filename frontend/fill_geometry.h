#pragma once
// The part of a filled image that shows: a strip cut from one edge (horizontal, vertical) or a
// wedge swept around a corner, an edge's middle or the centre (radial 90, 180, 360), as
// triangles in screen pixels.
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace frontend {

struct FillShape {
    engine::FillMethod method = engine::FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner, 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right. Radial180 and Radial360: the edge, 0 bottom,
    // 1 left, 2 top, 3 right.
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

// Replaces `triangles` with three points per triangle; empty when nothing shows.
void BuildFill(engine::Rect rect, const FillShape& shape, std::vector<engine::Vector2>& triangles);

}  // namespace frontend
