#include "frontend/ui_turn.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

void ExpectAt(engine::Vector2 got, engine::Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(ScreenTurnTest, TurnsCounterClockwiseAboutThePivotAndComposesOutwards) {
    // A quarter turn about (10, 10): a point 10 px to the right goes 10 px up; the pivot stays.
    const ScreenTurn quarter = ScreenTurn{}.ThenRotate(90, {10, 10});
    ExpectAt(quarter.Apply({20, 10}), {10, 20});
    ExpectAt(quarter.Apply({10, 10}), {10, 10});
    // -30 degrees (clockwise) about (100, 50), as a needle leaning right: its tip 40 px above the
    // pivot moves to (100 + 40 sin 30, 50 + 40 cos 30) = (120, 84.641).
    ExpectAt(ScreenTurn{}.ThenRotate(-30, {100, 50}).Apply({100, 90}), {120, 84.641f});
    // The child's turn first, then the parent's about its own pivot: (20, 10) -> (10, 20) by the
    // child, then a half turn about the origin -> (-10, -20).
    ExpectAt(quarter.ThenRotate(180, {0, 0}).Apply({20, 10}), {-10, -20});
    EXPECT_TRUE(ScreenTurn{}.IsIdentity());
    EXPECT_FALSE(quarter.IsIdentity());
}

}  // namespace
}  // namespace frontend
