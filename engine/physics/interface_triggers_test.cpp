// Triggers on interface objects meet by the rectangles their rect transforms place on screen,
// and only each other: a world collider at the same numbers never pairs with them.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_test_helpers.h"
#include "engine/register_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

using physics_test::ContactLog;
using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;  // one fixed step per frame

class InterfaceTriggersTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureEngineTypesRegistered();
        world.platform().screenWidth = 1280;
        world.platform().screenHeight = 720;
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A trigger on an interface box, centred on the canvas at `at`.
    RectTransform* Widget(const char* name, Vector2 at, Vector2 size) {
        Object* o = world.CreateObject(name, canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        return rect;
    }

    World world;
    Object* canvas = nullptr;
};

TEST_F(InterfaceTriggersTest, APointerMovedByItsAnchoredPositionEntersTheZonesWhereTheyAreDrawn) {
    RectTransform* pointer = Widget("Pointer", {-300, 0}, {10, 40});
    auto* seen = pointer->object().AddComponent<ContactLog>();
    // Two zones 100 wide with a 2 px gap: [-99, -1] and [1, 99] across the middle of the canvas.
    RectTransform* left = Widget("Left", {-50, 0}, {98, 40});
    auto* leftSeen = left->object().AddComponent<ContactLog>();
    Widget("Right", {50, 0}, {98, 40});
    // World triggers at the same numbers: one where the pointer's transform stands (its position
    // takes no part in layout), one at the left zone's screen rectangle, centred at (590, 360).
    physics_test::Box(world, "AtTransform", {0, 0, 0}, {1000, 1000, 1000}, true);
    physics_test::Box(world, "AtScreen", {590, 360, 0}, {98, 40, 10}, true);
    world.Step(kStep);
    EXPECT_TRUE(seen->lines.empty()) << "off the bar at -300";

    struct Move {
        float x;
        Lines enters;  // what the pointer has seen by then
    };
    // Its right edge reaches -99 at x = -104: -105 is still out, -103 in.
    const Move moves[] = {
        {-105, {}},
        {-103, {"enter Left"}},
        {-50, {"enter Left"}},
        // Over the gap (x = 0 spans -5 to 5) it touches both: only Right is new.
        {0, {"enter Left", "enter Right"}},
        {-50, {"enter Left", "enter Right", "exit Right"}},
        {-300, {"enter Left", "enter Right", "exit Right", "exit Left"}},
        {-50, {"enter Left", "enter Right", "exit Right", "exit Left", "enter Left"}}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        pointer->anchoredPosition.x = m.x;
        world.Step(kStep);
        EXPECT_EQ(seen->lines, m.enters);
    }
    EXPECT_EQ(leftSeen->lines.front(), "enter Pointer");
    for (const std::string& line : seen->lines) EXPECT_EQ(line.find("At"), std::string::npos);
}

TEST_F(InterfaceTriggersTest, WorldQueriesNeverMeetAnInterfaceTrigger) {
    // The widget's transform stands at the origin; a world ray through it, with triggers asked
    // for, must pass it by and reach the world trigger behind it.
    Widget("Zone", {0, 0}, {200, 200});
    physics_test::Box(world, "Behind", {0, 0, 5}, {1, 1, 1}, true);
    world.Step(kStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}, 100, LayerMask::All(), &hit,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->object().name(), "Behind");
}

TEST_F(InterfaceTriggersTest, TwoZonesEnteredInOneStepArriveInCreationOrder) {
    RectTransform* pointer = Widget("Pointer", {-300, 0}, {40, 40});
    auto* seen = pointer->object().AddComponent<ContactLog>();
    // Created right first, laid out left first; both under the pointer at x = 0.
    Widget("Right", {15, 0}, {20, 40});
    Widget("Left", {-15, 0}, {20, 40});
    world.Step(kStep);
    pointer->anchoredPosition.x = 0;
    world.Step(kStep);
    EXPECT_EQ(seen->lines, (Lines{"enter Right", "enter Left"}));
}

}  // namespace
}  // namespace engine
