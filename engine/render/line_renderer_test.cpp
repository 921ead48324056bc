// Line points: counts, reads and writes, and the buffer kept across frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    // Declared before the world, so it is built first and destroyed last.
    CapturingLog log;
    World world;
    // Its initialiser uses world, so it has to be declared after it.
    LineRenderer* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, PositionsFollowTheCount) {
    line->SetPositionCount(3);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(2, {0, 0, 2});
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 2));
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 0));

    // Shrinking leaves the old point 2 in the buffer, and growing back has to clear it. Point 0 is
    // below both counts and keeps its value.
    line->SetPositionCount(1);
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0)) << "regrown points start at zero";
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));

    // With three points, 3 is the first index past the end: the write is refused and the read
    // gives zero.
    line->SetPosition(3, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(3), Vector3(0, 0, 0));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "LineRenderer on 'Line': position index 3 is out of range (3 points)"));

    const std::vector<Vector3> points = {{1, 1, 1}, {2, 2, 2}};
    line->SetPositions(points);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions()[1], Vector3(2, 2, 2));
}

TEST_F(LineRendererTest, RedrawingWithinCapacityKeepsTheBuffer) {
    std::vector<Vector3> curve(40);
    // 40 points fit in the initial capacity of 64, so nothing in the loop has a reason to
    // reallocate.
    line->SetPositionCount(40);
    const Vector3* buffer = line->positions().data();
    const int capacity = line->capacity();
    for (int frame = 0; frame < 10; ++frame) {
        line->SetPositionCount(frame % 2 ? 0 : 40);  // a broken line drops to 0 and comes back
        line->SetPositionCount(40);
        for (int i = 0; i < 40; ++i) {
            curve[i] = {0, -0.01f * i * frame, 0.1f * i};
            line->SetPosition(i, curve[i]);
        }
        // Writes the same points in bulk, so both ways of redrawing are covered by the buffer
        // checks.
        line->SetPositions(curve);
        EXPECT_EQ(line->positions().data(), buffer);
        EXPECT_EQ(line->capacity(), capacity);
    }
    // One point more than fits forces a larger buffer; point 39 must still hold what the last
    // frame wrote.
    line->SetPositionCount(capacity + 1);
    EXPECT_GT(line->capacity(), capacity);
    EXPECT_EQ(line->GetPosition(39), curve[39]) << "growing keeps the points";
}

}  // namespace
}  // namespace engine
