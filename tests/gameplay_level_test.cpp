// The gameplay scene played end to end through the buttons and the dialogs only: a whole level
// from its story to the level complete dialog, the ways a level is lost (a broken line, the clock,
// a bite left unanswered), pause and resume, Retry after a completion, and the two scenario files
// that replay the first two.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "fishing_scene/cs_fsih_ref.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

class GameplayLevelTest : public GameplayLevel {
protected:
    float Since(float start) { return world.time().Now() - start; }

    const std::string& Typed() const {
        return Find("Canvas/Story/StoryText")->GetComponent<engine::Text>()->text();
    }

    // The fail sequence: the HUD goes after 1 s, the failed dialog and its event come 5 s after
    // the failure.
    void ExpectFailSequence(float failedAt) {
        ASSERT_EQ(manager->gameStatus, GameStatus::GameOver);
        EXPECT_TRUE(Find("Main Camera")->GetChild(0)->activeSelf()) << "the fail effect";
        ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/hud"); }, 2.0f));
        EXPECT_NEAR(Since(failedAt), 1.0f, 2 * kDt);
        ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 6.0f));
        EXPECT_NEAR(Since(failedAt), 5.0f, 2 * kDt);
        EXPECT_EQ(Sent("Level Failed"), 1);
        EXPECT_FALSE(Shown("ControlsCanvas/Controller"));
    }

    // Plays the level the seed gives, from the cast to the reveal of the presented fish.
    void PlayToTheReveal() {
        ASSERT_NO_FATAL_FAILURE(Cast());
        ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
        ASSERT_TRUE(RunUntil([&] { return manager->gameStatus != GameStatus::GamePlaying; }, 5.0f));
    }
};

TEST_F(GameplayLevelTest, AWholeLevelRunsFromItsStoryToTheLevelCompleteDialog) {
    world.settings().SetInt("SceneNumber", 1);
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    // A first play ever: level 1, with the tutorial and without the coins.
    EXPECT_EQ(Stored("Level_Number"), 1);
    EXPECT_EQ(Stored("FirstPlay"), 1);
    EXPECT_EQ(Sent("Game Play Scene"), 1);
    EXPECT_TRUE(Shown("Environment/Map_Lakeside"));
    EXPECT_FALSE(Shown("Environment/Map_Autumn"));

    world.Step(kDt);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_TRUE(Shown("Canvas/hud"));
    EXPECT_TRUE(Shown("ControlsCanvas/Controller/CastBtn"));
    EXPECT_TRUE(Shown("Canvas/Tutorial"));
    EXPECT_FALSE(Shown("Canvas/hud/GamePlayCoins"));
    EXPECT_FALSE(Shown("Canvas/Story"));
    for (size_t dialog = 0; dialog < 5; ++dialog) EXPECT_FALSE(DialogShown(dialog)) << dialog;
    // The story is typed behind the play, letter by letter.
    ASSERT_TRUE(RunUntil([&] { return Typed() == manager->StoryTxt[0]; }, 10.0f));

    // The cast: the cast bar fills while the button is held.
    world.input().SetButton("Fire1", true);
    world.RunSeconds(0.5f, kDt);
    EXPECT_TRUE(Shown("Canvas/hud/Bars/CastBar"));
    EXPECT_GT(Find("Canvas/hud/Bars/CastBar/Fill")->transform().localScale().x, 0.05f);
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil([&] { return Float() != nullptr; }, 2.0f));
    EXPECT_TRUE(Shown("Canvas/hud/Steps/Step0_Cast"));

    // The bite: the loot is on the line and the countdown runs until the first reel.
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    world.Step(kDt);
    EXPECT_TRUE(Shown("Canvas/hud/Bars/LoadBar"));
    ASSERT_TRUE(Shown("Canvas/hud/Bars/LoadBar/LootPanel/LootInfo"));
    const std::string& lootLine =
        Find("Canvas/hud/Bars/LoadBar/LootPanel/LootInfo")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(lootLine.rfind(system->_advanced._caughtLootData->_lootName + " | ", 0), 0u)
        << lootLine;
    EXPECT_LT(countdown->remainingTime(), 10.0f);
    EXPECT_FALSE(Shown("Canvas/hud/TensionMeter/Meter"));

    // The fight, kept in the green zone: the meter shows at the first reel, the combo builds and
    // the fish's health drains until the final pull takes over.
    ReelInTheGreenFor(2.0f);
    EXPECT_TRUE(Shown("Canvas/hud/TensionMeter/Meter"));
    EXPECT_TRUE(countdown->FishingStart);
    EXPECT_TRUE(Shown("Canvas/hud/Steps/Step1_Fight"));
    EXPECT_FALSE(Find("Canvas/hud/Steps/Step0_Cast")->activeSelf());
    EXPECT_GT(meter->comboValue, 0);
    EXPECT_GT(meter->image->color.g, 0.8f) << "green inside the zone";
    EXPECT_LT(meter->image->color.r, 0.5f);
    ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
    EXPECT_GE(meter->comboValue, SequentialActivator::kLegendaryCombo);
    EXPECT_FALSE(rod->_lineStatus._isLineBroken);
    world.Step(kDt);
    EXPECT_TRUE(sequencer->FishIsInSafeHand);
    EXPECT_TRUE(system->_attractInput) << "the final pull reels by itself";
    EXPECT_EQ(system->_catchDistance, 4.0f);
    EXPECT_FALSE(Shown("Canvas/hud/TensionMeter/Meter"));
    EXPECT_FALSE(Shown("Canvas/hud/Steps/Step1_Fight"));
    ASSERT_NE(Float(), nullptr);
    EXPECT_TRUE(Float()->GetChild(2)->activeSelf()) << "the safe-hand marker";

    // The landing, then the presentation: stage 1.7 s, fade, reveal 0.5 s later.
    ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
    const float landedAt = world.time().Now();
    const int combo = meter->comboValue;
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Zovir Devir"), 1);
    EXPECT_FALSE(Shown("Angler"));
    EXPECT_TRUE(Shown("Presentation/CsCam"));
    EXPECT_TRUE(Shown("Presentation/FishContainer"));
    engine::Object* presented = nullptr;
    for (engine::Object* fish : Find("Presentation/FishContainer/Fish")->children())
        if (fish->activeSelf()) presented = fish;
    ASSERT_NE(presented, nullptr);
    // Kept green to the end, the combo presents a legendary fish.
    EXPECT_GE(combo, SequentialActivator::kLegendaryCombo);
    const auto& legendary = sequencer->LegendaryFishContainer;
    EXPECT_NE(std::find(legendary.begin(), legendary.end(), presented), legendary.end())
        << presented->name();
    engine::Object* reveal = presented->GetComponent<CsFsihRef>()->FishRef.Get();
    ASSERT_NE(reveal, nullptr);

    ASSERT_TRUE(RunUntil([&] { return Shown("OverlayCanvas/FadingImg"); }, 3.0f));
    EXPECT_NEAR(Since(landedAt), 1.7f, 2 * kDt);
    const float fadedAt = world.time().Now();
    ASSERT_TRUE(RunUntil([&] { return reveal->activeSelf(); }, 2.0f));
    EXPECT_NEAR(Since(fadedAt), 0.5f, 2 * kDt);
    EXPECT_FALSE(Shown("Presentation/FishContainer"));
    EXPECT_FALSE(Shown("Presentation/CsCam"));

    // The reveal completes the level; the complete sequence shows its dialog and steps the
    // progress on.
    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus == GameStatus::LevelComplete; }, 0.1f));
    const float completedAt = world.time().Now();
    EXPECT_EQ(sequencer->stepIndex(), 0);
    EXPECT_FALSE(Shown("Canvas/hud"));
    EXPECT_TRUE(Shown("OverlayCanvas/AdScreen"));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kCompleteDialog); }, 3.0f));
    EXPECT_NEAR(Since(completedAt), 2.25f, 2 * kDt);
    EXPECT_EQ(Stored("Level_Number"), 2);
    EXPECT_EQ(Stored("levels_1_1"), 1);
    EXPECT_EQ(Sent("Level Completed"), 0);
    ASSERT_TRUE(RunUntil([&] { return Sent("Level Completed") == 1; }, 1.0f));
    EXPECT_NEAR(Since(completedAt), 2.5f, 2 * kDt);
    EXPECT_FALSE(DialogShown(kFailedDialog));
    EXPECT_FALSE(Shown("Canvas/hud/TimeUi")) << "level 1 has no time limit";
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayLevelTest, ABrokenLineFailsTheLevelAndALaterCompletionIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    // Reeling without a break keeps the line at full load until it gives.
    world.input().SetButton("Fire2", true);
    ASSERT_TRUE(RunUntil([&] { return rod->_lineStatus._isLineBroken; }, 20.0f));
    world.input().SetButton("Fire2", false);
    const float brokeAt = world.time().Now();
    EXPECT_FALSE(sequencer->FishIsInSafeHand);
    EXPECT_EQ(Float(), nullptr);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_EQ(sequencer->stepIndex(), 0);
    ExpectFailSequence(brokeAt);

    // The reset after the break already reported a completion; another one now changes nothing.
    std::string error;
    ASSERT_TRUE(engine::CallOperation(*manager, "OnLevelComplete", nullptr, error)) << error;
    world.RunSeconds(4.0f, kDt);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    EXPECT_FALSE(DialogShown(kCompleteDialog));
    EXPECT_TRUE(DialogShown(kFailedDialog));
    EXPECT_EQ(Sent("Level Completed"), 0);
    EXPECT_EQ(Sent("Level Failed"), 1);
    EXPECT_EQ(Stored("Level_Number"), 1);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayLevelTest, ATimedLevelRaisesTheAlarmAtTenSecondsAndFailsWithTheTimeOverTitle) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 9);
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    world.Step(kDt);
    ASSERT_TRUE(manager->AllLevelsData[8].IfLevelConsistTime);
    EXPECT_TRUE(meter->moveChildImage) << "every third level slides the green zone";
    EXPECT_TRUE(Shown("Canvas/hud/TimeUi"));
    EXPECT_NEAR(manager->gameTime, manager->AllLevelsData[8].LevelsTime - kDt, 1e-3f);
    auto* clock = Find("Canvas/hud/TimeUi/gamePlayTime")->GetComponent<engine::Text>();
    EXPECT_EQ(clock->text().substr(0, 5), "01:29");

    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/hud/timeAlarm"); }, 90.0f));
    EXPECT_LE(manager->gameTime, 10.0f);
    EXPECT_GT(manager->gameTime, 10.0f - 2 * kDt);
    EXPECT_TRUE(clock->object().GetComponent<engine::ClipAnimation>()->IsPlaying("Timer Txt Anim"));
    EXPECT_EQ(clock->text().substr(0, 5), "00:09");
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);

    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus != GameStatus::GamePlaying; }, 11.0f));
    EXPECT_LE(manager->gameTime, 0.0f);
    const float overAt = world.time().Now();
    EXPECT_FALSE(Shown("Canvas/hud/timeAlarm"));
    auto* title =
        Find("DialogCanvas/Dialogs/LevelFailed/GameOverTitile")->GetComponent<engine::Image>();
    ASSERT_TRUE(title->sprite);
    EXPECT_EQ(title->sprite, manager->TimeOverSprite);
    EXPECT_EQ(title->rectTransform()->sizeDelta, manager->TimeOverSprite->size);
    ExpectFailSequence(overAt);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayLevelTest, ABiteLeftWithoutAReelForTenSecondsFailsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    const float bitAt = world.time().Now();
    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus != GameStatus::GamePlaying; }, 12.0f));
    EXPECT_NEAR(Since(bitAt), 10.0f, 2 * kDt);
    // The countdown's forced stop took the fish off and reported the failure.
    EXPECT_EQ(Float(), nullptr);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_FALSE(meter->firstInputReceived);
    ExpectFailSequence(world.time().Now());
    auto* title =
        Find("DialogCanvas/Dialogs/LevelFailed/GameOverTitile")->GetComponent<engine::Image>();
    EXPECT_NE(title->sprite, manager->TimeOverSprite);
    EXPECT_EQ(Sent("Level Completed"), 0);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayLevelTest, PauseFreezesTheClockTheMeterAndEveryWaitAndResumeGoesOn) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 5);
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    world.RunSeconds(0.5f, kDt);
    ASSERT_TRUE(manager->AllLevelsData[4].IfLevelConsistTime);

    // Paused while the story is still being typed: the typing waits with the clock.
    Click("Canvas/hud/PauseBtn");
    world.Step(kDt);
    EXPECT_EQ(manager->gameStatus, GameStatus::Pause);
    EXPECT_TRUE(DialogShown(kPauseDialog));
    EXPECT_FALSE(Shown("Canvas/hud"));
    const size_t typed = Typed().size();
    const float clock = manager->gameTime;
    ASSERT_GT(typed, 0u);
    ASSERT_LT(typed, manager->StoryTxt[4].size());
    world.RunSeconds(3.0f, kDt);
    EXPECT_EQ(Typed().size(), typed);
    EXPECT_EQ(manager->gameTime, clock);
    Click("DialogCanvas/Dialogs/Pause/Resume");
    world.RunSeconds(1.0f, kDt);
    EXPECT_GT(Typed().size(), typed);
    EXPECT_NEAR(manager->gameTime, clock - 1.0f, 2 * kDt);
    EXPECT_FALSE(DialogShown(kPauseDialog));

    // Paused in the middle of the fight: meter, combo, health and both timers stand still, even
    // with the reel button held.
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    ReelInTheGreenFor(3.0f);
    Click("Canvas/hud/PauseBtn");
    world.Step(kDt);
    const float fill = Fill();
    const int combo = meter->comboValue;
    const float health = sequencer->FishHealth;
    const float timeLeft = manager->gameTime;
    const engine::Vector3 floatAt = Float()->transform().position();
    world.input().SetButton("Fire2", true);
    world.RunSeconds(3.0f, kDt);
    world.input().SetButton("Fire2", false);
    EXPECT_EQ(Fill(), fill);
    EXPECT_EQ(meter->comboValue, combo);
    EXPECT_EQ(sequencer->FishHealth, health);
    EXPECT_EQ(manager->gameTime, timeLeft);
    EXPECT_EQ(Float()->transform().position(), floatAt);
    EXPECT_EQ(world.time().timeScale, 0.0f);

    Click("DialogCanvas/Dialogs/Pause/Resume");
    ReelInTheGreenFor(2.0f);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_LT(sequencer->FishHealth, health);
    EXPECT_GT(meter->comboValue, combo);
    EXPECT_NEAR(manager->gameTime, timeLeft - 2.0f, 3 * kDt);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(GameplayLevelTest, RetryAfterACompletionPlaysTheSameLevelAgain) {
    world.settings().SetInt("SceneNumber", 1);
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(PlayToTheReveal());
    ASSERT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kCompleteDialog); }, 3.0f));
    ASSERT_EQ(Stored("Level_Number"), 2);

    // The result buttons show once the reward is claimed; the plain claim shows after 1 s.
    ASSERT_TRUE(
        RunUntil([&] { return Shown("DialogCanvas/Dialogs/LevelComplete/ClaimBtn"); }, 1.5f));
    Click("DialogCanvas/Dialogs/LevelComplete/ClaimBtn");
    Click("DialogCanvas/Dialogs/LevelComplete/UI_Buttons/Retry");
    EXPECT_EQ(Stored("Level_Number"), 1);
    EXPECT_EQ(Stored("levels_1_0"), 1);
    const int scene = world.activeScene().serial;
    const float retriedAt = world.time().Now();
    world.Step(kDt);
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    EXPECT_EQ(Find("LoadingCanvas/Loading/LoadingTitile")->GetComponent<engine::Image>()->sprite,
              manager->LoadingAd);
    // The loading screen waits 2 s, then the reload's 2 s, then the scene loads again.
    ASSERT_TRUE(RunUntil([&] { return world.activeScene().serial != scene; }, 5.0f));
    EXPECT_NEAR(Since(retriedAt), 4.0f, 2 * kDt);
    EXPECT_EQ(world.activeScene().name, kScene);
    Bind();
    world.Step(kDt);
    EXPECT_EQ(manager->LevelNumber, 0);
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_FALSE(Shown("Canvas/Tutorial")) << "not a first play any more";
    EXPECT_TRUE(Shown("Canvas/hud/GamePlayCoins"));
    EXPECT_TRUE(Shown("Angler"));
    EXPECT_FALSE(Shown("LoadingCanvas/Loading"));
    for (size_t dialog = 0; dialog < 5; ++dialog) EXPECT_FALSE(DialogShown(dialog)) << dialog;
    EXPECT_EQ(Sent("Game Play Scene"), 2);

    // The same level plays to its end once more.
    ASSERT_NO_FATAL_FAILURE(PlayToTheReveal());
    ASSERT_TRUE(RunUntil([&] { return Sent("Level Completed") == 2; }, 3.0f));
    EXPECT_TRUE(DialogShown(kCompleteDialog));
    EXPECT_EQ(Stored("Level_Number"), 2);
    EXPECT_EQ(Problems(), 0) << LogText();
}

// The shipped content, with the gameplay scene in its build list (scenarios start scenes by name).
class ContentWithGameplay {
public:
    ContentWithGameplay()
        : dir_(std::filesystem::temp_directory_path() /
               ("reelcraft-gameplay-" + std::to_string(::getpid()))) {
        const std::filesystem::path shipped = REELCRAFT_CONTENT_DIR;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);  // left over by an earlier run with this id
        std::filesystem::create_directories(dir_);
        // Copies, not links: content may not lead out of its folder through a link.
        for (const char* folder : {"scenes", "templates", "assets"})
            std::filesystem::copy(shipped / folder, dir_ / folder,
                                  std::filesystem::copy_options::recursive);
        nlohmann::json build = nlohmann::json::parse(std::ifstream(shipped / "build.json"));
        auto& scenes = build["scenes"];
        if (std::find(scenes.begin(), scenes.end(), kScene) == scenes.end())
            scenes.push_back(kScene);
        std::ofstream(dir_ / "build.json") << build.dump();
    }
    ~ContentWithGameplay() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentWithGameplay(const ContentWithGameplay&) = delete;
    ContentWithGameplay& operator=(const ContentWithGameplay&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// Runs a scenario file from docs/examples; the last value of each dump by its "what".
int RunExample(const std::string& file, std::map<std::string, nlohmann::json>& dumps,
               std::string& err) {
    TypesRegistered registered;
    ContentWithGameplay content;
    app::ScenarioEnvironment environment;
    environment.contentDir = content.dir();
    environment.hooks = app::EngineScenarioHooks();
    std::ostringstream out;
    std::ostringstream errors;
    const std::filesystem::path examples =
        std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() / "docs/examples";
    const int code = app::RunScenarioFile(examples / file, environment, out, errors);
    err = errors.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json dump = nlohmann::json::parse(line);
        dumps[dump["what"].get<std::string>()] = dump["value"];
    }
    return code;
}

TEST(GameplayScenarios, TheExamplesEndWhereTheTestsDo) {
    const std::string dialogs = "DialogCanvas/Dialogs/";
    std::map<std::string, nlohmann::json> dumps;
    std::string err;
    ASSERT_EQ(RunExample("level-complete.json", dumps, err), 0) << err;
    EXPECT_EQ(dumps["GameManager#gameManager.gameStatus"], 4);
    EXPECT_EQ(dumps[dialogs + "LevelComplete.active"], true);
    EXPECT_EQ(dumps[dialogs + "LevelFailed.active"], false);
    EXPECT_EQ(dumps["Presentation/Reveals/Reveal_Sturgeon.active"], true);
    EXPECT_EQ(dumps["settings"]["Level_Number"], 2);
    EXPECT_EQ(dumps["settings"]["levels_1_1"], 1);
    EXPECT_EQ(dumps["analytics"], nlohmann::json::array({"Game Play Scene", "Level Completed"}));

    dumps.clear();
    ASSERT_EQ(RunExample("line-break.json", dumps, err), 0) << err;
    EXPECT_EQ(dumps["GameManager#gameManager.gameStatus"], 3);
    EXPECT_EQ(dumps["Angler/Rod#FishingRod._lineStatus"]["_isLineBroken"], true);
    EXPECT_EQ(dumps[dialogs + "LevelComplete.active"], false);
    EXPECT_EQ(dumps[dialogs + "LevelFailed.active"], true);
    EXPECT_EQ(dumps["settings"]["Level_Number"], 1);
    EXPECT_EQ(dumps["analytics"], nlohmann::json::array({"Game Play Scene", "Level Failed"}));
}

}  // namespace
