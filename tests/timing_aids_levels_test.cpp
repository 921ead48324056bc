// The story and riding levels' timed pieces, played from level selection: the story's signs
// that hide together, and the riding level's hold-out goal that completes a ride still under way
// after 90 seconds but leaves a failed one failed.
#include <gtest/gtest.h>

#include "scene_components/tag_manager.h"
#include "store/equestrain_life.h"
#include "tests/story_test_rig.h"

namespace {

class TimingAidsLevelsTest : public story_testing::LevelTest {};

// The wait starts as the level's scene is created: the signs go in frame 300 of 1/60 s.
TEST_F(TimingAidsLevelsTest, TheStorySignsHideTogetherAtFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2, 1, "09_StoryMode"));
    EXPECT_EQ(TagManager::instance.Get(), At<TagManager>("TagManager"));
    EXPECT_EQ(TagManager::instance->GameOver, "GameOver");
    Step(299);
    EXPECT_TRUE(Shown("JettySign"));
    EXPECT_TRUE(Shown("HillSign"));
    Step(1);
    EXPECT_FALSE(Shown("JettySign"));
    EXPECT_FALSE(Shown("HillSign"));
}

// 90 s is 5400 frames; level 1's own clock allows 120 s.
TEST_F(TimingAidsLevelsTest, ARideStillUnderWayCompletesAtNinetySeconds) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(3, 1, "10_EquestrainMode"));
    Step(5399);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    Step(1);
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    ASSERT_TRUE(RunUntil([&] { return Sent("Level Completed") == 1; }, 5.0f)) << Problems();
    EXPECT_EQ(Sent("Level Failed"), 0);
    EXPECT_EQ(Stored("levels_3_1"), 1);
}

TEST_F(TimingAidsLevelsTest, ARideThatFailedFirstStaysFailed) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(3, 1, "10_EquestrainMode"));
    auto* lives = At<EquestrainLife>("Canvas/hud");
    ASSERT_NE(lives, nullptr);
    Step();  // the level's first frame gives the rider its lives
    ASSERT_EQ(lives->RemainingLives, 3);
    // Straight down the course through three fences: the third takes the last life.
    world.input().SetAxis("Vertical", 1);
    ASSERT_TRUE(RunUntil([&] { return lives->RemainingLives == 0; }, 30.0f)) << Problems();
    world.input().SetAxis("Vertical", 0);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    ASSERT_LT(elapsed, 85.0f);
    RunSeconds(95 - elapsed);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    EXPECT_EQ(Sent("Level Completed"), 0);
    EXPECT_EQ(Sent("Level Failed"), 1);
    EXPECT_EQ(Stored("levels_3_1"), 0);
}

}  // namespace
