// The level play manager's ways out of a level, its panels, and what it does with stale progress
// and broken scene content.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "flow/game_manager.h"
#include "flow/game_manager_test_rig.h"

namespace flowtest {
namespace {

// Adds two helpers to the shared rig: one drives the manager by operation name instead of by C++
// call, the other counts warnings in the captured log. Tests that count warnings depend on what
// the log already holds, so those that loop clear it at the start of a round.
class GameManagerFlowTest : public GameManagerRig {
protected:
    // Looks the operation up by its registered name, so a test using it also fails when the name
    // is missing from the type description. A failed call is reported with the engine's error
    // text, but the test goes on.
    void Call(const char* operation, const engine::Json& args = nullptr) {
        std::string error;
        EXPECT_TRUE(engine::CallOperation(*manager, operation, args, error))
            << operation << ": " << error;
    }
    // Counts log lines, not occurrences: a line holding the fragment twice adds 1, and lines of
    // other levels add 0.
    int Warnings(std::string_view fragment) const {
        int n = 0;
        for (const engine::LogLine& line : log.lines())
            n += line.level == engine::LogLevel::Warning &&
                 line.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(GameManagerFlowTest, EveryWayOutGoesThroughTheLoadingScreen) {
    struct Case {
        const char* button;
        const char* scene;
        float seconds;
        bool online;
    };
    // The expected times are the loading screen's first 2 seconds plus the wait of that way out: 2
    // + 2 = 4 for Next and Retry, 2 + 3 = 5 for the selections, 2 + 5 = 7 for the menu.
    for (const Case c :
         {Case{"Next", kGameplayScene, 4, true}, Case{"Retry", kGameplayScene, 4, true},
          Case{"RodSelection", "03_RodSelection", 5, true},
          Case{"MapSelection", "EnvSelection", 5, true}, Case{"Menu", "02_MainMenu", 7, false}}) {
        SCOPED_TRACE(c.button);
        // The round before ended in another scene, so the gameplay scene and its objects have to
        // be set up again before a manager is built.
        ASSERT_TRUE(world.LoadSceneNow(kGameplayScene));
        BuildScene();
        world.platform().internetReachability =
            c.online ? engine::InternetReachability::ViaCarrierDataNetwork
                     : engine::InternetReachability::NotReachable;
        Build();
        world.Step(kDt);
        // Next and Retry load the gameplay scene again, so the name alone could not show that a
        // load took place. The serial goes up by one with the load.
        const int serial = world.activeScene().serial;

        Call(c.button);
        Mark();
        EXPECT_TRUE(Shown(manager->Loading));
        // The loading title gets the ad sprite when online; the offline case expects no sprite at
        // all.
        EXPECT_EQ(loadingTitle->sprite, c.online ? loadingAdSprite : nullptr);
        // The checks sit 0.05 seconds either side of the expected moment: for a wait of 4 seconds,
        // the old scene must still be active at 3.95 and gone at 4.05.
        RunTo(c.seconds - 0.05f);
        EXPECT_EQ(world.activeScene().serial, serial);
        EXPECT_TRUE(gameManager::instance);
        RunTo(c.seconds + 0.05f);
        EXPECT_EQ(world.activeScene().serial, serial + 1);
        EXPECT_EQ(world.activeScene().name, c.scene);
        // Other components test the instance before reporting an outcome, so it must read as empty
        // once the manager's scene is gone.
        EXPECT_FALSE(gameManager::instance);
    }
}

TEST_F(GameManagerFlowTest, AnUnknownSceneIsRefusedAndTheLevelGoesOn) {
    Build();
    world.Step(kDt);
    // The load is asked for after 2 + 0.5 = 2.5 seconds, so the 2.6 seconds run below take in the
    // refusal.
    manager->LoadingScreen("Nowhere", 0.5f);
    Run(2.6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scene 'Nowhere' couldn't be loaded because it has not been added to "
                             "the build list"));
    EXPECT_EQ(gameManager::instance.Get(), manager);
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    EXPECT_FALSE(Shown(manager->Loading));
}

TEST_F(GameManagerFlowTest, ARefusedLoadGivesBackTheDialogAndTheTimeScaleItWasLeftFrom) {
    // Refused when asked for (not in the build list) and at the end of the frame (its file is
    // not a scene), from the paused level and from the failed dialog.
    std::ofstream(content.dir() / "scenes" / "EnvSelection.json") << "not a scene";
    struct Case {
        const char* scene;
        bool paused;
    };
    for (const Case c : {Case{"Nowhere", true}, Case{"EnvSelection", false}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(world.LoadSceneNow(kGameplayScene));
        BuildScene();
        Build();
        world.Step(kDt);
        size_t dialog = 0;
        if (c.paused) {
            Call("Pause");
        } else {
            manager->OnLevelFail();
            // The fail sequence needs time before its dialog appears; 5.1 seconds is enough for
            // dialog 3 to be up.
            Run(5.1f);
            dialog = 3;
        }
        ASSERT_TRUE(Shown(manager->Dialogs[dialog]));
        // Scale and status are read here rather than written as constants, because the paused and
        // the failed level need not leave them alike.
        const float timeScale = world.time().timeScale;
        const GameStatus status = Status();
        // Clearing the log here limits the error count at the end to what the refused load writes.
        log.Clear();

        // As the Menu button does: time runs again for the loading screen's waits.
        manager->LoadingScreen(c.scene, 3);
        // This must come after LoadingScreen, which has to remember the old scale first. If the
        // scale were picked up later, 1 would be restored instead of the value the dialog was left
        // with.
        world.time().timeScale = 1;
        EXPECT_TRUE(Shown(manager->Loading));
        // A refusal at the end of the frame shows a frame after the load was asked for.
        Run(5 + 2 * kDt);
        EXPECT_FALSE(Shown(manager->Loading));
        EXPECT_TRUE(Shown(manager->Dialogs[dialog]));
        EXPECT_EQ(world.time().timeScale, timeScale);
        EXPECT_EQ(Status(), status);
        EXPECT_EQ(gameManager::instance.Get(), manager);
        int errors = 0;
        for (const engine::LogLine& line : log.lines()) {
            if (line.level != engine::LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(line.text.find(c.scene), std::string::npos) << line.text;
        }
        // A refusal is logged once, with the scene's name in the line, whether it comes at the
        // request or at the end of the frame.
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(GameManagerFlowTest, TheRewardedVideoPanelsStopAndRestartTime) {
    Build();
    world.Step(kDt);
    Call("WatchVideo");
    EXPECT_TRUE(Shown(manager->PermissionForAd));
    EXPECT_EQ(world.time().timeScale, 0);
    Call("WatchVideo_yes");  // online: the ads manager takes it from here
    EXPECT_TRUE(Shown(manager->PermissionForAd));
    EXPECT_FALSE(Shown(manager->CheckInternet));

    world.platform().internetReachability = engine::InternetReachability::NotReachable;
    // Offline, the same answer swaps the permission panel for the internet panel, and Ok on that
    // panel sets the time scale back to 1.
    Call("WatchVideo_yes");
    EXPECT_FALSE(Shown(manager->PermissionForAd));
    EXPECT_TRUE(Shown(manager->CheckInternet));
    Call("Ok_CheckInternet");
    EXPECT_FALSE(Shown(manager->CheckInternet));
    EXPECT_EQ(world.time().timeScale, 1);

    Call("WatchVideo");
    Call("WatchVideo_No");
    EXPECT_FALSE(Shown(manager->PermissionForAd));
    EXPECT_EQ(world.time().timeScale, 1);

    // Time was running before this call, so the failed reward has to stop it itself as well as
    // show the internet panel.
    Call("RewardFailed");
    EXPECT_TRUE(Shown(manager->CheckInternet));
    EXPECT_EQ(world.time().timeScale, 0);

    Call("WatchVideo");
    // A granted reward closes the permission panel, shows the reward panel and restarts time. It
    // also hides the video button, so the same offer can't be taken again from there.
    Call("RewardSuccessfull");
    EXPECT_FALSE(Shown(manager->PermissionForAd));
    EXPECT_TRUE(Shown(manager->youAreRewarded));
    EXPECT_FALSE(Shown(manager->WatchVideoBtn));
    EXPECT_EQ(world.time().timeScale, 1);

    Call("OpenUrl", "https://example.com/privacy");
    // Comparing the whole list also proves that the address was opened once.
    EXPECT_EQ(world.platform().openedUrls(),
              std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(GameManagerFlowTest, ReviveShowsItsDialogAfterASecondAndKeepsThePlayState) {
    Build();
    world.Step(kDt);
    // Dialog 4 and the hiding of the hud come together about one second later; the checks at 0.95
    // and 1.05 seconds bracket that moment. Unlike Pause, this leaves the game status as it was.
    Call("OnRevivePopup");
    Mark();
    RunTo(0.95f);
    EXPECT_FALSE(DialogShown(4));
    EXPECT_TRUE(Shown(manager->hud));
    RunTo(1.05f);
    EXPECT_TRUE(DialogShown(4));
    EXPECT_FALSE(Shown(manager->hud));
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
}

TEST_F(GameManagerFlowTest, SkippingAFailedLevelStepsOnceAndStopsAtTheLastLevel) {
    struct Case {
        int levels;
        int mode;
        int stored;
        int storedAfter;
        const char* unlocked;  // null: no key written
        bool lastLevel;
    };
    // With 10 levels in mode 1, skipping stored level 5 stores 6 and writes levels_1_5, the key
    // that opens level 6. At level 10 of 10 there is nothing to step to: no key is written and the
    // last-level flag is set. In the last case a stored 10 is first clamped to the 8 levels there
    // are.
    for (const Case c :
         {Case{10, 1, 5, 6, "levels_1_5", false}, Case{10, 2, 9, 10, "levels_2_9", false},
          Case{10, 1, 10, 10, nullptr, true}, Case{8, 1, 8, 8, nullptr, true},
          Case{8, 1, 10, 8, nullptr, true}}) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, stored " << c.stored);
        // Fresh settings keep the unlock keys of earlier cases out of the count below.
        world.ReplaceSettings(engine::Settings::InMemory());
        settings().SetInt(ProgressKeys::kFirstPlay, 1);
        settings().SetInt(ProgressKeys::kSceneNumber, c.mode);
        settings().SetInt(ProgressKeys::kLevelNumber, c.stored);
        Build([&](gameManager& m) { m.AllLevelsData = Levels(c.levels); });
        world.Step(kDt);
        manager->OnLevelFail();
        Run(5.1f);
        // A second reward for the same failure must not skip a second level.
        Call("OnFailAndRewardComplete");
        Call("OnFailAndRewardComplete");
        EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), c.storedAfter);
        EXPECT_EQ(Field<bool>("IsLastLevel"), c.lastLevel);
        int unlockKeys = 0;
        // A prefix test: rfind from position 0 can match at the start of the key alone. Counting
        // all such keys also catches one written for the wrong level or mode.
        for (const engine::SettingEntry& e : settings().All())
            unlockKeys += e.key.rfind("levels_", 0) == 0;
        EXPECT_EQ(unlockKeys, c.unlocked ? 1 : 0);
        if (c.unlocked) {
            EXPECT_EQ(Stored(c.unlocked), 1);
        }
        world.Destroy(managerObject);
    }
}

TEST_F(GameManagerFlowTest, AfterACompletionTheSkipDoesNothingAndRetryStepsBackOnce) {
    settings().SetInt(ProgressKeys::kLevelNumber, 5);
    Build();
    world.Step(kDt);
    manager->OnLevelComplete();
    Run(3);
    // Completion has already stepped the stored level from 5 to 6 and opened level 6, which is why
    // a skip now would be a second step.
    ASSERT_EQ(Stored(ProgressKeys::kLevelNumber), 6);
    ASSERT_EQ(Stored("levels_1_5"), 1);

    // The level was not failed: nothing to skip, level 7 stays locked.
    Call("OnFailAndRewardComplete");
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 6);
    EXPECT_EQ(Stored("levels_1_6"), 0);
    EXPECT_EQ(manager->LevelNumber, 5);

    // Retry plays level 5 again; pressed twice under the loading screen it still does.
    Call("Retry");
    Call("Retry");
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 5);
    EXPECT_EQ(manager->LevelNumber, 4);
}

TEST_F(GameManagerFlowTest, AStoredLevelOutsideTheContentIsClampedIntoItAndStoredSo) {
    struct Case {
        int stored;
        int index;
        bool warns;
    };
    // The lowest int used to overflow on the way to an index.
    for (const Case c : {Case{3, 2, false}, Case{0, 0, true}, Case{15, 9, true}, Case{-4, 0, true},
                         Case{std::numeric_limits<int>::min(), 0, true},
                         Case{std::numeric_limits<int>::max(), 9, true}}) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        settings().SetInt(ProgressKeys::kLevelNumber, c.stored);
        Build([](gameManager& m) {
            // Giving the levels different times lets gameTime show whose data was loaded: index 9
            // must start from 109 seconds. The tolerance allows for the clock running during the
            // single frame stepped.
            for (size_t i = 0; i < m.AllLevelsData.size(); ++i)
                m.AllLevelsData[i] = {true, 100.0f + static_cast<float>(i)};
        });
        world.Step(kDt);
        EXPECT_EQ(manager->LevelNumber, c.index);
        EXPECT_NEAR(manager->gameTime, 100.0f + static_cast<float>(c.index), 0.05f);
        EXPECT_EQ(Warnings("stored Level_Number"), c.warns ? 1 : 0);
        // The level played is what is stored from now on: the next scene plays it without a word.
        EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), c.index + 1);
        world.Destroy(managerObject);
        world.Step(kDt);
        log.Clear();
        // The second manager starts from the corrected setting, and the log was cleared just
        // before, so a warning here would mean the clamped value had not been kept.
        Build();
        world.Step(kDt);
        EXPECT_EQ(manager->LevelNumber, c.index);
        EXPECT_EQ(Warnings("stored Level_Number"), 0);
        world.Destroy(managerObject);
    }
}

TEST_F(GameManagerFlowTest, AShortStoryListTypesNothingForTheLaterLevels) {
    // Two stories are fewer than the level played needs, so its index lies past the end of the
    // list. The text stays empty and play starts all the same.
    Build([](gameManager& m) { m.StoryTxt.resize(2); });
    world.Step(kDt);
    Run(2);
    EXPECT_EQ(storyText->text(), "");
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
}

// With no map shown there is no shore to land a fish on: a stale index is clamped into the maps.
TEST_F(GameManagerFlowTest, AMapIndexOutOfRangeIsClampedIntoTheMapsWithOneWarning) {
    struct Case {
        int stored;
        int shown;
    };
    // The three maps have indexes 0 to 2, so 3 shows map 2 and -1 shows map 0. The map buttons
    // must follow the same clamped index.
    for (const Case c : {Case{3, 2}, Case{-1, 0}, Case{std::numeric_limits<int>::min(), 0},
                         Case{std::numeric_limits<int>::max(), 2}}) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        settings().SetInt(ProgressKeys::kEnvironment, c.stored);
        Build();
        // Several frames are run so that a warning repeated per frame would break the count of
        // one.
        world.RunFrames(10, kDt);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(manager->Environment[i]), i == c.shown) << i;
            EXPECT_EQ(Shown(manager->EnvironmentBtns[i]), i == c.shown) << i;
        }
        EXPECT_EQ(Warnings("stored Environment"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        world.Destroy(managerObject);
    }
}

TEST_F(GameManagerFlowTest, WithoutLevelDataTheLevelPlaysUntimedAndCompletesAsTheLast) {
    // Without level data the last level number is 0, so whatever level is stored counts as the
    // last one, and there is no time limit to show.
    Build([](gameManager& m) { m.AllLevelsData.clear(); });
    EXPECT_EQ(Warnings("AllLevelsData"), 1);
    Run(2);
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    EXPECT_FALSE(Shown(manager->TimeUi));
    manager->OnLevelComplete();
    Run(3);
    EXPECT_TRUE(DialogShown(1));
    EXPECT_TRUE(Field<bool>("IsLastLevel"));
    manager->Retry();
    // Completing the last level did not step the stored number forward, so Retry must not step it
    // back: it stays 5.
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 5);
    EXPECT_EQ(Warnings("AllLevelsData"), 1);
}

TEST_F(GameManagerFlowTest, MissingDialogsAndFailEffectAreSkippedWithOneWarningEach) {
    world.Destroy(failEffect);
    // Two entries leave the pause and complete dialogs, so Pause still works, while the revive
    // dialog (4) and the failed dialog (3) are asked for below without existing.
    Build([](gameManager& m) { m.Dialogs.resize(2); });
    world.Step(kDt);
    EXPECT_EQ(Warnings("Dialogs"), 1);
    manager->Pause();
    EXPECT_TRUE(DialogShown(0));
    manager->Resume();
    Call("OnRevivePopup");
    manager->OnLevelFail();
    // Long enough for both the one-second revive wait and the fail sequence to reach their missing
    // dialogs. The failure must still be reported once, and the dialog warning must not be
    // repeated.
    Run(6);
    EXPECT_EQ(Events("Level Failed"), 1);
    EXPECT_EQ(Warnings("fail effect"), 1);
    EXPECT_EQ(Warnings("Dialogs"), 1);
}

TEST_F(GameManagerFlowTest, AnAuthoredSceneBindsTheManagerByFieldName) {
    const auto file = content.dir() / "scenes" / "authored.json";
    // Scene files refer to the manager's members by these strings, so renaming a described field
    // or type breaks authored content even though the C++ still compiles.
    std::ofstream(file) << R"({"objects": [
      {"id": "hud", "name": "Hud"},
      {"id": "pause", "name": "Pause"}, {"id": "complete", "name": "Complete"},
      {"id": "spare", "name": "Spare"}, {"id": "failed", "name": "Failed"},
      {"id": "revive", "name": "Revive"},
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "clock", "name": "Clock", "components": [{"type": "Text"}]}]},
      {"id": "manager", "name": "Game Manager", "components": [{"type": "gameManager", "fields": {
        "hud": {"ref": "hud"}, "gamePlayTime": {"ref": "clock"},
        "Dialogs": [{"ref": "pause"}, {"ref": "complete"}, {"ref": "spare"}, {"ref": "failed"},
                    {"ref": "revive"}],
        "StoryTxt": ["first", "second"],
        "AllLevelsData": [{"IfLevelConsistTime": true, "LevelsTime": 30},
                          {"IfLevelConsistTime": false, "LevelsTime": 0}],
        "letterPause": 0.05}}]}
    ]})";
    // Has to be stored before the scene loads, since the manager picks its level from it: 1 means
    // index 0, hence the story "first" and the 30-second limit.
    settings().SetInt(ProgressKeys::kLevelNumber, 1);
    ASSERT_TRUE(world.LoadSceneFile(file, "authored", 0))
        << (log.lines().empty() ? "" : log.lines().back().text);
    // The scene file created this manager, not Build, so the rig's pointer is set from the
    // instance for the helpers used below.
    manager = gameManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    world.Step(kDt);
    EXPECT_EQ(Field<int>("gameStatus"), static_cast<int>(GameStatus::GamePlaying));
    EXPECT_EQ(Field<int>("LevelNumber"), 0);
    EXPECT_EQ(Field<std::string>("objective_text"), "first");
    // One frame has run, so the 30-second clock is already down to 29 whole seconds.
    EXPECT_EQ(manager->gamePlayTime->text(), "00:29:02");
    Call("Pause");
    EXPECT_EQ(Field<int>("gameStatus"), static_cast<int>(GameStatus::Pause));
    EXPECT_TRUE(DialogShown(0));
    Call("CustomTimeScale", 0.5);
    // An exact comparison works here because 0.5 has the same value as a double in the JSON and as
    // a float in the engine.
    EXPECT_EQ(world.time().timeScale, 0.5f);
}

}  // namespace
}  // namespace flowtest
