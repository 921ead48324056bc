// What the gameplay scene tells a newcomer, played through the engine's input: the bottom hint
// through every stage of an attempt with the bite countdown's seconds, the first-play tip making
// way for the coins, the plate and the complete dialog naming the catch, the fail dialog saying
// why, and the back key (Escape) pausing, resuming and minding the dialogs.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "fishing_scene/play_hint.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

class FirstPlayTest : public GameplayLevel {
protected:
    const std::string& TextAt(std::string_view path) const {
        return Find(path)->GetComponent<engine::Text>()->text();
    }
    // The hint as drawn: the shown step's line, or the landing line while the steps are hidden.
    std::string Hint() const {
        for (const char* path : {"Canvas/hud/Steps/Step0_Cast", "Canvas/hud/Steps/Step1_Fight",
                                 "Canvas/hud/LandingLine"})
            if (Shown(path)) return TextAt(std::string(path) + "/Text");
        return "";
    }
    const PlayHint& hint() const { return *Find("PlayHint")->GetComponent<PlayHint>(); }
    std::string FailedText() const {
        return TextAt("DialogCanvas/Dialogs/LevelFailed/failed_text");
    }
    void TapEscape() {
        world.input().TapKey(engine::KeyCode::Escape);
        world.Step(kDt);
        world.Step(kDt);
    }
};

TEST_F(FirstPlayTest, TheHintFollowsEveryStageAndTheCatchIsNamed) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    world.Step(kDt);
    const PlayHint& h = hint();
    // The first play ever shows the tip where the coins go.
    EXPECT_TRUE(Shown("Canvas/Tutorial"));
    EXPECT_FALSE(Shown("Canvas/hud/GamePlayCoins"));
    EXPECT_EQ(Hint(), h.readyText);

    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    EXPECT_EQ(Hint(), h.chargingText);
    EXPECT_TRUE(Shown("Canvas/Tutorial")) << "the tip stays until the float is out";
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil([&] { return Float() != nullptr; }, 2.0f));
    world.Step(kDt);
    EXPECT_EQ(Hint(), h.waitingText);
    EXPECT_FALSE(Shown("Canvas/Tutorial"));
    EXPECT_TRUE(Shown("Canvas/hud/GamePlayCoins"));

    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    const std::string name = system->_advanced._caughtLootData->_lootName;
    world.Step(kDt);
    EXPECT_EQ(Hint(), "Fish on! Reel now: 10 s");
    // The countdown's 10 s, shown whole and rounded up: 8.5 s left read 9.
    world.RunSeconds(1.5f, kDt);
    EXPECT_EQ(Hint(), "Fish on! Reel now: 9 s");
    world.RunSeconds(1.0f, kDt);
    EXPECT_EQ(Hint(), "Fish on! Reel now: 8 s");

    ReelInTheGreenFor(0.5f);
    EXPECT_EQ(Hint(), h.fightText);
    ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
    const float weight = system->_advanced._lootWeight;
    world.Step(kDt);
    EXPECT_EQ(Hint(), h.landingText);
    EXPECT_FALSE(Shown("Canvas/hud/Steps/Step1_Fight")) << "the final pull hides the steps";

    ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
    world.Step(kDt);
    EXPECT_EQ(Hint(), h.landedText);
    EXPECT_TRUE(Shown("OverlayCanvas/CatchPlate"));
    const std::string kilos = fmt::format("{:.2f}", weight);
    EXPECT_EQ(TextAt("OverlayCanvas/CatchPlate/catch_plate_text"), name + "  " + kilos + " kg");

    ASSERT_TRUE(RunUntil([&] { return DialogShown(kCompleteDialog); }, 10.0f));
    EXPECT_EQ(TextAt("DialogCanvas/Dialogs/LevelComplete/complete_text"),
              name + ", " + kilos + " kg. What a catch!");
    EXPECT_FALSE(Shown("OverlayCanvas/CatchPlate")) << "the dialog takes over from the plate";
    EXPECT_TRUE(Shown("DialogCanvas/DialogDim"));
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(FirstPlayTest, ALandedItemIsNoCatchToBoastAbout) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    // The same bite, read as an item (an old boot, say).
    auto& loot = *system->_advanced._caughtLootData;
    loot._lootType = Reelcraft::Fishing::LootData::LootType::Item;
    ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 90.0f));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kCompleteDialog); }, 10.0f));
    const std::string& text = TextAt("DialogCanvas/Dialogs/LevelComplete/complete_text");
    EXPECT_EQ(text.find("What a catch"), std::string::npos) << text;
    EXPECT_EQ(text.rfind(loot._lootName + ", ", 0), 0u) << text;
    EXPECT_NE(text.find("Not a fish, but it counts!"), std::string::npos) << text;
}

// Each way to lose reads its own cause in the failed dialog (the time-over title stays the
// level manager's).
TEST_F(FirstPlayTest, TheFailDialogSaysTheFishGotAwayWhenNoReelCameInTime) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 20.0f));
    EXPECT_EQ(FailedText(), "The fish got away. Start reeling within 10 s of the bite.");
}

TEST_F(FirstPlayTest, TheFailDialogSaysTheLineBroke) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    world.input().SetButton("Fire2", true);
    ASSERT_TRUE(RunUntil([&] { return rod->_lineStatus._isLineBroken; }, 20.0f));
    world.input().SetButton("Fire2", false);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 10.0f));
    EXPECT_EQ(FailedText(), "The line broke. Reel in bursts and keep the needle in the green.");
}

TEST_F(FirstPlayTest, TheFailDialogSaysTimeIsUp) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 9);  // 90 seconds
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 100.0f));
    EXPECT_EQ(FailedText(), "Time is up. Land a fish before the clock runs out.");
}

TEST_F(FirstPlayTest, TheBackKeyPausesResumesAndMindsTheDialogs) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    world.Step(kDt);
    EXPECT_FALSE(Shown("DialogCanvas/DialogDim"));
    TapEscape();
    EXPECT_EQ(manager->gameStatus, GameStatus::Pause);
    EXPECT_TRUE(DialogShown(kPauseDialog));
    EXPECT_TRUE(Shown("DialogCanvas/DialogDim")) << "the game behind a dialog is dimmed";
    // On the pause dialog the back key is its Resume.
    TapEscape();
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_FALSE(DialogShown(kPauseDialog));
    EXPECT_FALSE(Shown("DialogCanvas/DialogDim"));

    // The failed dialog has no back choice: the key leaves it be and pauses nothing.
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 20.0f));
    TapEscape();
    EXPECT_TRUE(DialogShown(kFailedDialog));
    EXPECT_FALSE(DialogShown(kPauseDialog));
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    EXPECT_EQ(Problems(), 0) << LogText();
}

}  // namespace
