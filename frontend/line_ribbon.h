#pragma once
// Turns a polyline into a flat ribbon of triangles that faces the camera, with the colour and
// width blended from start to end along its length. A ribbon never gets thinner than
// minPixels on screen, so a fishing line far away still shows.
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace frontend {

struct SceneFrame;

// uv: u runs 0 to 1 along the whole line, v 0 on its left edge and 1 on its right.
struct ColorVertex {
    float position[3];
    float color[4];
    float uv[2];
};

struct RibbonStyle {
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool loop = false;
    float minPixels = 1.5f;
};

// Appends two triangles per segment to `out`.
void AppendRibbon(std::span<const engine::Vector3> points, const RibbonStyle& style,
                  const SceneFrame& frame, std::vector<ColorVertex>& out);

}  // namespace frontend
