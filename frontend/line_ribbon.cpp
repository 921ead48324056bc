/*
 * Walks the polyline once for its length and once to place a left and a right edge at every point,
 * joining each pair of edges to the one before. Colour and width follow the share of length
 * covered, not the point index. Vertices go to the end of the caller's list in world space,
 * unindexed, six per segment.
 */
#include "frontend/line_ribbon.h"

#include "frontend/scene_frame.h"

namespace frontend {
namespace {

using engine::Vector3;

struct RibbonPoint {
    Vector3 left;
    Vector3 right;
    engine::Color color;
    float u = 0;
};

ColorVertex ToVertex(Vector3 p, engine::Color c, float u, float v) {
    return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}};
}

}  // namespace

void AppendRibbon(std::span<const Vector3> input, const RibbonStyle& style, const SceneFrame& frame,
                  std::vector<ColorVertex>& out) {
    const size_t given = input.size();
    if (given < 2) return;
    // A loop visits its first point again at the end: with 4 points count is 5, and point(4) is
    // input[0].
    const size_t count = style.loop ? given + 1 : given;
    auto point = [&](size_t i) { return input[i % given]; };

    float total = 0;
    for (size_t i = 1; i < count; ++i) total += engine::Distance(point(i - 1), point(i));

    RibbonPoint previous{};
    float along = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = point(i);
        if (i > 0) along += engine::Distance(point(i - 1), p);
        const float u = total > 0 ? along / total : 0;

        // The tangent averages both neighbours so joints do not pinch.
        const bool wraps = style.loop;
        const Vector3 before = i > 0 ? point(i - 1) : (wraps ? point(given - 1) : p);
        // The closing point of a loop is point 0 again, so its next neighbour is point 1; both
        // ends of the loop then get the same tangent.
        const Vector3 after = i + 1 < count ? point(i + 1) : (wraps ? point(1) : p);
        Vector3 tangent = (after - before).Normalized();
        const Vector3 toCamera =
            frame.orthographic ? -frame.cameraForward : (frame.cameraPosition - p).Normalized();
        Vector3 side = engine::Cross(tangent, toCamera).Normalized();
        // The cross product vanishes where the line runs straight at the camera or the neighbours
        // coincide; without a substitute the ribbon would have no width there.
        if (side == Vector3::Zero()) side = frame.cameraUp;

        const float depth = engine::Dot(p - frame.cameraPosition, frame.cameraForward);
        // Points behind the camera count as depth 0. With minPixels 1.5 and a pixel size of 0.1
        // units the floor is 0.15, which replaces a width of 0.1.
        const float minWidth = style.minPixels * frame.PixelSizeAt(engine::Max(depth, 0.0f));
        const float width =
            engine::Max(engine::Lerp(style.startWidth, style.endWidth, u), minWidth);
        const RibbonPoint here{p - side * (width * 0.5f), p + side * (width * 0.5f),
                               engine::Lerp(style.startColor, style.endColor, u), u};
        if (i > 0) {
            out.push_back(ToVertex(previous.left, previous.color, previous.u, 0));
            out.push_back(ToVertex(previous.right, previous.color, previous.u, 1));
            out.push_back(ToVertex(here.right, here.color, here.u, 1));
            out.push_back(ToVertex(previous.left, previous.color, previous.u, 0));
            out.push_back(ToVertex(here.right, here.color, here.u, 1));
            out.push_back(ToVertex(here.left, here.color, here.u, 0));
        }
        previous = here;
    }
}

}  // namespace frontend
