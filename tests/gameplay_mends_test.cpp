// The gameplay scene at the edges of a level, played through its buttons: the rod back to ready
// for a second cast, a Menu whose scene is not built yet, and the clock against a landed fish.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "fishing/catch_probability/catch_probability_data.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

class GameplayMendsTest : public GameplayLevel {
protected:
    engine::Animator& RodAnimator() const { return *rod->Rod.Get(); }
    bool RodIn(const char* state) const {
        engine::Animator& animator = RodAnimator();
        return !animator.IsInTransition() && animator.GetCurrentAnimatorStateInfo().IsName(state);
    }
    // A build without the menu scene, so that leaving for the menu is refused.
    void WithoutTheMenu() {
        engine::BuildList list = world.buildList();
        std::erase(list.scenes, "02_MainMenu");
        std::erase_if(list.aliases,
                      [](const auto& alias) { return alias.second == "02_MainMenu"; });
        world.SetBuildList(list);
    }
    int Errors() const {
        int errors = 0;
        for (const engine::LogLine& line : log.lines())
            errors += line.level == engine::LogLevel::Error;
        return errors;
    }
};

TEST_F(GameplayMendsTest, ASecondCastInTheSameLevelStartsFromReadyWithNothingCaught) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    // Nothing bites in this water: the first attempt ends with the float reeled in empty.
    auto noBites = std::make_shared<Reelcraft::Fishing::CatchProbability::CatchProbabilityData>();
    noBites->_commonProbability = 0;
    system->_advanced._catchProbabilityData = noBites;
    system->_bait = nullptr;

    ASSERT_TRUE(RodIn("Ready"));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_TRUE(RunUntil([&] { return system->hasCaught; }, 4.0f)) << "a bite check ran";
    EXPECT_TRUE(RodIn("Charging")) << "the rod stays drawn back while its float is out";

    world.input().SetButton("Fire2", true);
    ASSERT_TRUE(RunUntil([&] { return Float() == nullptr; }, 10.0f));
    world.input().SetButton("Fire2", false);
    // The rod learns of it in its next frame and returns to ready over its 0.2 s transition.
    world.RunSeconds(0.3f, kDt);
    EXPECT_FALSE(system->hasCaught);
    EXPECT_TRUE(RodIn("Ready"));

    // The second cast draws the rod back from ready again.
    world.input().SetButton("Fire1", true);
    world.Step(kDt);
    EXPECT_TRUE(RodIn("Ready")) << "the press is read at the end of this frame";
    ASSERT_TRUE(RunUntil([&] { return RodIn("Charging"); }, 0.5f));
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil([&] { return Float() != nullptr; }, 2.0f));
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayMendsTest, AMenuWhoseSceneIsRefusedGivesBackThePausedLevel) {
    WithoutTheMenu();
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    world.Step(kDt);
    Click("Canvas/hud/PauseBtn");
    world.Step(kDt);
    ASSERT_EQ(manager->gameStatus, GameStatus::Pause);

    Click("DialogCanvas/Dialogs/Pause/Menu");
    world.Step(kDt);
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    // The loading screen's 2 s and the menu's 5 s, then the refusal.
    world.RunSeconds(7.0f + 2 * kDt, kDt);
    EXPECT_FALSE(Shown("LoadingCanvas/Loading"));
    EXPECT_TRUE(DialogShown(kPauseDialog));
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(manager->gameStatus, GameStatus::Pause);
    EXPECT_EQ(Errors(), 1) << LogText();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scene '02_MainMenu' couldn't be loaded because it has not been "
                             "added to the build list"))
        << LogText();

    Click("DialogCanvas/Dialogs/Pause/Resume");
    world.Step(kDt);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(Shown("Canvas/hud"));
}

TEST_F(GameplayMendsTest, AMenuRefusedFromTheFailedDialogLeavesRetryWorking) {
    WithoutTheMenu();
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    // Unanswered for 10 s, the bite fails the level; the dialog follows 5 s later.
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 20.0f));
    Click("DialogCanvas/Dialogs/LevelFailed/Menu");
    world.RunSeconds(7.0f + 2 * kDt, kDt);
    EXPECT_FALSE(Shown("LoadingCanvas/Loading"));
    EXPECT_TRUE(DialogShown(kFailedDialog));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(Errors(), 1) << LogText();

    const int scene = world.activeScene().serial;
    world.RunSeconds(0.5f, kDt);
    Click("DialogCanvas/Dialogs/LevelFailed/Retry");
    ASSERT_TRUE(RunUntil([&] { return world.activeScene().serial != scene; }, 5.0f));
    EXPECT_EQ(world.activeScene().name, kScene);
}

TEST_F(GameplayMendsTest, OnATimedLevelAFishInSafeHandStopsTheClockAndOneStillFoughtDoesNot) {
    struct Case {
        const char* what;
        bool secured;  // the clock is set low once the fish is in safe hand, else at the bite
        GameStatus outcome;
    };
    for (const Case c : {Case{"in safe hand", true, GameStatus::LevelComplete},
                         Case{"still fought", false, GameStatus::GameOver}}) {
        SCOPED_TRACE(c.what);
        world.settings().SetInt("FirstPlay", 1);
        world.settings().SetInt("Level_Number", 9);
        ASSERT_NO_FATAL_FAILURE(Load(kSeed));
        ASSERT_TRUE(manager->AllLevelsData[8].IfLevelConsistTime);
        ASSERT_NO_FATAL_FAILURE(Cast());
        ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
        if (c.secured) {
            ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishIsInSafeHand; }, 60.0f));
        }
        // Half a second left: less than the automatic pull and the presentation take.
        manager->gameTime = 0.5f;
        ASSERT_TRUE(
            ReelInTheGreen([&] { return manager->gameStatus != GameStatus::GamePlaying; }, 30.0f));
        EXPECT_EQ(manager->gameStatus, c.outcome);
        if (c.secured) {
            EXPECT_EQ(manager->gameTime, 0.5f) << "the clock stood still from the safe hand";
            EXPECT_EQ(Sent("Level Failed"), 0);
        }
    }
}

}  // namespace
