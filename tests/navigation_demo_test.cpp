// The engine's navigation demo played from its content file: a walker patrols from one side of a
// wall to the other on the baked mesh, round the wall's open end, and back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/type_registration.h"
#include "demo/navigation_demo_components.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/runtime/world.h"

namespace {

const std::filesystem::path kContent = REELCRAFT_CONTENT_DIR;

TEST(NavigationDemoTest, TheWalkerGoesRoundTheWallAndBack) {
    app::EnsureTypesRegistered();
    engine::CapturingLog log;
    engine::World world;
    ASSERT_TRUE(world.LoadSceneFile(kContent / "scenes" / "navigation_demo.json", "navigation_demo",
                                    world.buildList().IndexOf("navigation_demo")));
    EXPECT_GE(world.buildList().IndexOf("navigation_demo"), 0) << "listed in build.json";
    engine::Object* walker = world.FindByPath("Walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->GetComponent<engine::NavigationAgent>();
    auto* patrol = walker->GetComponent<engine::demo::PatrolBetween>();
    ASSERT_TRUE(agent && patrol);

    world.Step();
    ASSERT_TRUE(agent->hasPath);
    // From (-7, -3) to (7, -3) round the wall's end at z 4, kept 0.4 m off it and its 0.3 m
    // half-width: 2 * |(6.3, 7.4)| + 1.4 = 20.8 m.
    EXPECT_NEAR(agent->remainingDistance, 20.8f, 0.8f);
    bool crossedThroughTheWall = false;
    for (int frame = 0; frame < 450; ++frame) {
        world.Step();
        const engine::Vector3 p = walker->transform().position();
        if (std::abs(p.x) < 0.3f && p.z < 4) crossedThroughTheWall = true;
    }
    EXPECT_FALSE(crossedThroughTheWall);
    EXPECT_EQ(patrol->legs, 1) << "arrived at the far side and turned back";
    EXPECT_GT(walker->transform().position().x, 5.5f);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
