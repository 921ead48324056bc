/*
 * Checks BuildFill by the region its triangles cover, not by their number or order. Area measures
 * how much is covered and Covers probes single points, so a different triangulation of the same
 * shape still passes. The probes sit a few pixels inside the rect's borders, clear of the rounding
 * at the edges.
 */
#include "frontend/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frontend {
namespace {

using engine::FillMethod;
using engine::Rect;
using engine::Vector2;

// Half the absolute cross product per triangle, so winding does not matter. Overlapping triangles
// count twice and make the sum too large.
float Area(const std::vector<Vector2>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = t[i], b = t[i + 1], c = t[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A point is inside when its three side values do not mix signs. This works for either winding,
// and a point on an edge counts as covered.
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                    d3 = side(t[i + 2], t[i], p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// Spans x 100 to 300 and y 50 to 130, with its centre at {200, 90} and an area of 16000. Being off
// the origin and not square, it shows up a lost offset or swapped axes.
const Rect kRect{100, 50, 200, 80};

TEST(FillGeometry, ShowsTheFilledShareOfTheRectForEveryMethodAndOrigin) {
    std::vector<Vector2> t;
    for (const FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
          FillMethod::Radial360}) {
        // The linear methods treat origins 2 and 3 like 0, so the expected area holds for them
        // too.
        for (int origin = 0; origin < 4; ++origin) {
            for (const bool clockwise : {true, false}) {
                for (const float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                    BuildFill(kRect, {method, origin, clockwise, amount}, t);
                    // Radial wedges cover angles, not areas: only their extremes are exact.
                    const bool linear =
                        method == FillMethod::Horizontal || method == FillMethod::Vertical;
                    if (!linear && amount != 0.0f && amount != 1.0f) continue;
                    // At amount 0.25 a linear fill must cover 4000 of the 16000, within one square
                    // pixel.
                    EXPECT_NEAR(Area(t), amount * kRect.width * kRect.height, 1.0f)
                        << static_cast<int>(method) << " origin " << origin << " amount " << amount;
                }
            }
        }
    }
}

TEST(FillGeometry, HalfARadial360CoversOneSideOfTheCentre) {
    std::vector<Vector2> t;
    // From the bottom, clockwise (down, left, up): the left half.
    BuildFill(kRect, {FillMethod::Radial360, 0, true, 0.5f}, t);
    // Any line through the centre halves a rect, so here the area is exact although the fill is
    // radial.
    EXPECT_NEAR(Area(t), 0.5f * kRect.width * kRect.height, 1.0f);
    EXPECT_TRUE(Covers(t, {kRect.x + 10, kRect.y + 10}));
    EXPECT_TRUE(Covers(t, {kRect.x + 10, kRect.yMax() - 10}));
    EXPECT_FALSE(Covers(t, {kRect.xMax() - 10, kRect.y + 10}));
    // Counter-clockwise from the bottom: the right half.
    BuildFill(kRect, {FillMethod::Radial360, 0, false, 0.5f}, t);
    EXPECT_TRUE(Covers(t, {kRect.xMax() - 10, kRect.y + 10}));
    EXPECT_FALSE(Covers(t, {kRect.x + 10, kRect.y + 10}));
}

TEST(FillGeometry, AQuarterRadial360FromTheTopCoversTheTopRightCorner) {
    std::vector<Vector2> t;
    // Runs from 90 degrees down to 0, which is the quadrant from x 200 to 300 and y 90 to 130.
    BuildFill(kRect, {FillMethod::Radial360, 2, true, 0.25f}, t);
    EXPECT_TRUE(Covers(t, {kRect.xMax() - 5, kRect.yMax() - 5}));
    EXPECT_FALSE(Covers(t, {kRect.x + 5, kRect.yMax() - 5}));
    EXPECT_FALSE(Covers(t, {kRect.xMax() - 5, kRect.y + 5}));
}

TEST(FillGeometry, Radial90SweepsAroundItsCorner) {
    std::vector<Vector2> t;
    // Around the bottom-left corner, clockwise from the top edge: the first half is the part
    // nearer the top-left corner.
    BuildFill({0, 0, 100, 100}, {FillMethod::Radial90, 0, true, 0.5f}, t);
    // The sweep goes from 90 to 45 degrees, and on a square that ends on the diagonal: half of
    // 10000.
    EXPECT_NEAR(Area(t), 5000.0f, 1.0f);
    EXPECT_TRUE(Covers(t, {5, 95}));
    EXPECT_FALSE(Covers(t, {95, 5}));
}

TEST(FillGeometry, HorizontalFillGrowsFromItsOrigin) {
    std::vector<Vector2> t;
    // A quarter of the width from the right is the strip from x 250 to 300.
    BuildFill(kRect, {FillMethod::Horizontal, 1, true, 0.25f}, t);
    EXPECT_TRUE(Covers(t, {kRect.xMax() - 5, kRect.center().y}));
    EXPECT_FALSE(Covers(t, {kRect.x + 5, kRect.center().y}));
    // A quarter of the height from the bottom is the strip from y 50 to 70.
    BuildFill(kRect, {FillMethod::Vertical, 0, true, 0.25f}, t);
    EXPECT_TRUE(Covers(t, {kRect.center().x, kRect.y + 5}));
    EXPECT_FALSE(Covers(t, {kRect.center().x, kRect.yMax() - 5}));
}

}  // namespace
}  // namespace frontend
