/*
 * Turns a fill setting into triangles over the part of a rect that shows. BuildFill answers linear
 * fills with one strip; for radial ones RadialSweep gives a centre, a start angle and a signed
 * sweep, which AddWedge cuts into a fan. Angles are degrees with y up, counter-clockwise positive.
 * An empty rect or zero amount leaves the output empty.
 */
#include "frontend/fill_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace frontend {
namespace {

using engine::FillMethod;
using engine::Rect;
using engine::Vector2;

void AddRect(Rect r, std::vector<Vector2>& out) {
    const Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMin()}, c{r.xMax(), r.yMax()},
        d{r.xMin(), r.yMax()};
    out.insert(out.end(), {a, b, c, a, c, d});
}

Vector2 Direction(float degrees) {
    const float radians = degrees * engine::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

// Where a ray from `from` (inside the rect or on its border) leaves the rect.
Vector2 Exit(Rect r, Vector2 from, Vector2 dir) {
    // A sweep from an edge's middle starts along that edge, where rounding can leave a tiny
    // component across it. Without this threshold that side would give t = 0 and collapse the
    // point onto the start.
    constexpr float kTiny = 1e-6f;
    float t = engine::kInfinity;
    if (dir.x > kTiny) t = std::min(t, (r.xMax() - from.x) / dir.x);
    if (dir.x < -kTiny) t = std::min(t, (r.xMin() - from.x) / dir.x);
    if (dir.y > kTiny) t = std::min(t, (r.yMax() - from.y) / dir.y);
    if (dir.y < -kTiny) t = std::min(t, (r.yMin() - from.y) / dir.y);
    // No side lies ahead, or rounding put the start just outside: stay at the start.
    if (!(t < engine::kInfinity) || t < 0) t = 0;
    return from + dir * t;
}

struct Sweep {
    Vector2 centre;
    float startDegrees;
    float totalDegrees;  // negative clockwise
};

Sweep RadialSweep(Rect r, const FillShape& s) {
    // C++ keeps the sign in %, hence the second round: -1 becomes 3 and 5 becomes 1.
    const int origin = ((s.origin % 4) + 4) % 4;
    const float sign = s.clockwise ? -1.0f : 1.0f;
    if (s.method == FillMethod::Radial90) {
        const std::array<Vector2, 4> corners = {
            Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
        // The diagonal into the rect from each corner. Stepping back half the sweep puts the start
        // on an edge: origin 0 clockwise starts at 45 + 45 = 90, up the left edge, and ends at 0,
        // along the bottom.
        const std::array<float, 4> inward = {45, -45, -135, 135};
        return {corners[static_cast<size_t>(origin)],
                inward[static_cast<size_t>(origin)] - sign * 45.0f, sign * 90.0f};
    }
    if (s.method == FillMethod::Radial180) {
        const Vector2 c = r.center();
        const std::array<Vector2, 4> edges = {Vector2{c.x, r.yMin()}, Vector2{r.xMin(), c.y},
                                              Vector2{c.x, r.yMax()}, Vector2{r.xMax(), c.y}};
        // Straight in from each edge; origin 0 clockwise starts at 90 + 90 = 180 and passes over
        // the top to 0.
        const std::array<float, 4> inward = {90, 0, -90, 180};
        return {edges[static_cast<size_t>(origin)],
                inward[static_cast<size_t>(origin)] - sign * 90.0f, sign * 180.0f};
    }
    const std::array<float, 4> start = {-90, 180, 90, 0};  // bottom, left, top, right
    return {r.center(), start[static_cast<size_t>(origin)], sign * 360.0f};
}

// A fan from the centre to the border, with a point at every corner the sweep passes so the
// outline stays exact.
void AddWedge(Rect r, const Sweep& sweep, float amount, std::vector<Vector2>& out) {
    const float swept = sweep.totalDegrees * amount;
    const float lo = std::min(0.0f, swept), hi = std::max(0.0f, swept);
    std::array<float, 6> offsets{};
    size_t count = 0;
    offsets[count++] = 0;
    for (const Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                                 Vector2{r.xMax(), r.yMax()}, Vector2{r.xMin(), r.yMax()}}) {
        const Vector2 toCorner = corner - sweep.centre;
        // In Radial90 the centre is itself a corner, which has no direction from there.
        if (toCorner.SqrLength() < 1e-8f) continue;
        float offset = AngleOf(toCorner) - sweep.startDegrees;
        // Into the sweep's direction, within one turn.
        offset = std::fmod(offset, 360.0f);
        // For a clockwise half turn from the bottom of a square, the corner at 135 degrees has
        // offset 225, which becomes -135 and lies within the sweep of -180; the one at 45 becomes
        // -225 and drops out.
        if (swept < 0 && offset > 0) offset -= 360.0f;
        if (swept >= 0 && offset < 0) offset += 360.0f;
        // Strict at both ends, which are stored already; 0, swept and at most four corners fill
        // the six places.
        if (offset > lo && offset < hi) offsets[count++] = offset;
    }
    offsets[count++] = swept;
    // At most six angles: an insertion sort (std::sort here trips a g++ 12 bounds warning).
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && offsets[j - 1] > offsets[j]; --j)
            std::swap(offsets[j - 1], offsets[j]);
    // No corner lies between neighbouring angles, so a to b runs along one side of the rect.
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector2 a = Exit(r, sweep.centre, Direction(sweep.startDegrees + offsets[i]));
        const Vector2 b = Exit(r, sweep.centre, Direction(sweep.startDegrees + offsets[i + 1]));
        out.insert(out.end(), {sweep.centre, a, b});
    }
}

}  // namespace

void BuildFill(Rect r, const FillShape& s, std::vector<Vector2>& out) {
    out.clear();
    const float amount = engine::Clamp01(s.amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    switch (s.method) {
        case FillMethod::Horizontal: {
            const float w = r.width * amount;
            // An origin other than 1 counts as the left. For x 100, width 200 and amount 0.25,
            // origin 1 gives a strip from 250 to 300.
            AddRect({s.origin == 1 ? r.xMax() - w : r.xMin(), r.yMin(), w, r.height}, out);
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            AddRect({r.xMin(), s.origin == 1 ? r.yMax() - h : r.yMin(), r.width, h}, out);
            return;
        }
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            if (amount >= 1) {
                AddRect(r, out);
                return;
            }
            AddWedge(r, RadialSweep(r, s), amount, out);
            return;
    }
}

}  // namespace frontend
