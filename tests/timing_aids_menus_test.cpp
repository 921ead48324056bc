// The menu screens' timed pieces, from each screen's load: the saddle blanket drawn a second after
// the horse screen opens, the how-to-play screen that runs at normal speed whatever it was left at,
// and the main menu's title clouds that shrink away, the last first.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/menu_test_rig.h"

namespace {

class TimingAidsMenusTest : public menu_testing::MenuTest {};

// The wait starts as the screen is created: 60 frames of 1/60 s.
TEST_F(TimingAidsMenusTest, TheSaddleBlanketIsDrawnOneSecondAfterTheHorseScreenOpens) {
    ASSERT_NO_FATAL_FAILURE(Load("04_Horse Selection"));
    auto* blanket = At<engine::SkinnedMeshRenderer>("Horse/SaddleBlanket");
    ASSERT_NE(blanket, nullptr);
    Step(59);
    EXPECT_FALSE(blanket->enabled());
    Step(1);
    EXPECT_TRUE(blanket->enabled());
    EXPECT_EQ(Problems(), "");
}

TEST_F(TimingAidsMenusTest, HowToPlayRunsAtNormalSpeedAfterAStoppedClock) {
    world->time().timeScale = 0;  // as a paused level leaves it
    ASSERT_NO_FATAL_FAILURE(Load("HowToPlay"));
    Step();
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

// Each cloud's shrink starts 0.25 s (15 frames) after the one before and lasts 1 s.
TEST_F(TimingAidsMenusTest, TheTitleCloudsShrinkAwayTheLastFirst) {
    ASSERT_NO_FATAL_FAILURE(Load("02_MainMenu"));
    engine::Object* clouds = Find("TitleCloudsCanvas/TitleClouds");
    ASSERT_NE(clouds, nullptr);
    ASSERT_EQ(clouds->childCount(), 4u);
    std::vector<int> startedAt(4, 0);
    for (int frame = 1; frame <= 120; ++frame) {
        Step();
        for (size_t i = 0; i < 4; ++i)
            if (!startedAt[i] &&
                clouds->GetChild(i)->transform().localScale() != engine::Vector3::One())
                startedAt[i] = frame;
    }
    EXPECT_EQ(startedAt, (std::vector<int>{46, 31, 16, 1}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(clouds->GetChild(i)->transform().localScale(), (engine::Vector3{0, 0, 0})) << i;
}

}  // namespace
