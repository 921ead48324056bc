/*
 * Pins down how scenario paths are split, by parsing strings alone with no world behind them. One
 * table lists texts that must come apart into object path, target, component and fields; a second
 * list holds texts that must be refused with a reason.
 */
#include "app/scenario_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(ScenarioPathTest, SplitsObjectPropertyComponentAndFields) {
    struct Case {
        std::string text;
        std::string objectPath;
        PathTarget target;
        std::string component;
        std::vector<std::string> fields;
    };
    // Indices stay strings: "Bag/Box#X.items.2.name" gives object "Bag/Box", component "X" and
    // fields "items", "2", "name".
    const std::vector<Case> cases = {
        {"Canvas/Dialogs/Pause", "Canvas/Dialogs/Pause", PathTarget::Object, "", {}},
        {"Canvas/Dialogs/Pause.active", "Canvas/Dialogs/Pause", PathTarget::Active, "", {}},
        {"Rod.position", "Rod", PathTarget::Position, "", {}},
        {"Rod.rotation", "Rod", PathTarget::Rotation, "", {}},
        {"Rod.scale", "Rod", PathTarget::Scale, "", {}},
        // A dot that starts no known property belongs to the name.
        {"Lure v1.2", "Lure v1.2", PathTarget::Object, "", {}},
        {"Dock.position/Post", "Dock.position/Post", PathTarget::Object, "", {}},
        {"Rod#FishingRod._lineStatus._currentLoad",
         "Rod",
         PathTarget::Field,
         "FishingRod",
         {"_lineStatus", "_currentLoad"}},
        {"Bag/Box#X.items.2.name", "Bag/Box", PathTarget::Field, "X", {"items", "2", "name"}},
    };
    // A path that fails to parse ends the test, as its parts would mean nothing; a wrong part is
    // reported and the loop goes on.
    for (const Case& c : cases) {
        ScenarioPath path;
        std::string error;
        ASSERT_TRUE(ScenarioPath::Parse(c.text, path, error)) << c.text << ": " << error;
        EXPECT_EQ(path.text, c.text);
        EXPECT_EQ(path.objectPath, c.objectPath) << c.text;
        EXPECT_EQ(path.target, c.target) << c.text;
        EXPECT_EQ(path.component, c.component) << c.text;
        EXPECT_EQ(path.fields, c.fields) << c.text;
    }
}

TEST(ScenarioPathTest, RefusesMalformedPaths) {
    // "Rod#FishingRod" is refused for want of a field, and ScenarioRunner::Call relies on that
    // when it takes fields.front().
    for (const char* text :
         {"", "/Canvas", "Canvas/", "Canvas//Pause", ".active", "Rod#", "Rod#FishingRod", "Rod#.x",
          "Rod#FishingRod..x", "Rod#FishingRod.x.", "#FishingRod.x", "Rod#A.b#C.d"}) {
        ScenarioPath path;
        std::string error;
        EXPECT_FALSE(ScenarioPath::Parse(text, path, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace app
