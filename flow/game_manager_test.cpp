// The level play manager in play: the start of a level, the clock, both outcomes, pause.
#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include "flow/game_manager_test_rig.h"

namespace flowtest {
namespace {

// Adds nothing to the rig, so what each test starts from is decided in GameManagerRig::SetUp: a
// player past the first play, stored level 5, game mode 1. The stored level number counts from 1
// while the manager's LevelNumber counts from 0, so level 5 appears below as index 4.
class GameManagerTest : public GameManagerRig {};

TEST_F(GameManagerTest, FirstPlayEverSelectsLevelOneAndShowsTheTutorial) {
    // An empty store replaces the one SetUp filled. It has to happen before Build, because the
    // manager reads its progress while it wakes.
    world.ReplaceSettings(engine::Settings::InMemory());
    Build();
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 1);
    EXPECT_EQ(Stored(ProgressKeys::kFirstPlay), 1);
    EXPECT_TRUE(Shown(manager->Tutorial));
    EXPECT_FALSE(Shown(manager->GamePlayCoins));
    // Stored level 1 is index 0 in the manager.
    EXPECT_EQ(manager->LevelNumber, 0);
    EXPECT_TRUE(Shown(manager->Environment[0]));
    EXPECT_EQ(coins->text(), "0");
    EXPECT_EQ(gameManager::instance.Get(), manager);
    EXPECT_EQ(world.platform().targetFrameRate, 60);
    EXPECT_EQ(world.analytics().events(), std::vector<std::string>{"Game Play Scene"});

    // Everything above was settled by waking alone. The first frame is what moves the level into
    // GamePlaying.
    world.Step(kDt);
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    EXPECT_TRUE(Shown(manager->hud));
    EXPECT_FALSE(Shown(manager->Story));
    EXPECT_FALSE(Shown(manager->TimeUi));
    // The rig builds the dialogs and the time panel active, so finding them hidden shows that the
    // manager hid them.
    for (size_t i = 0; i < manager->Dialogs.size(); ++i) EXPECT_FALSE(DialogShown(i)) << i;
    EXPECT_TRUE(Shown(manager->Controller));
    EXPECT_TRUE(controlCanvas->enabled());
}

TEST_F(GameManagerTest, AReturningPlayerGetsTheStoredLevelMapAndCoins) {
    settings().SetInt(ProgressKeys::kCash, 250);
    // The stored map number is a plain index from 0, unlike the level number: 2 selects the third
    // of the rig's three maps.
    settings().SetInt(ProgressKeys::kEnvironment, 2);
    Build();
    EXPECT_EQ(manager->LevelNumber, 4);
    EXPECT_EQ(manager->TotalCoinsCount, 250);
    EXPECT_EQ(coins->text(), "250");
    EXPECT_FALSE(Shown(manager->Tutorial));
    EXPECT_TRUE(Shown(manager->GamePlayCoins));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(manager->Environment[i]), i == 2) << i;
        EXPECT_EQ(Shown(manager->EnvironmentBtns[i]), i == 2) << i;
    }
    // The story is typed under play that has already started.
    world.Step(kDt);
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    // About 0.47 seconds into play three of the seven characters are out; a second later the whole
    // text stands. Stored level 5 is index 4, whose text is "story 5".
    Run(0.45f);
    EXPECT_EQ(storyText->text(), "sto");
    Run(1);
    EXPECT_EQ(storyText->text(), "story 5");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(GameManagerTest, EveryThirdLevelSlidesTheGreenZone) {
    // The levels are stored numbers, counted from 1: 3 and 9 divide by three and slide, 4 and 10
    // do not. A manager counting by its own index would be off by one here.
    for (const auto& [level, slides] : {std::pair{3, true}, {4, false}, {9, true}, {10, false}}) {
        settings().SetInt(ProgressKeys::kLevelNumber, level);
        Build();
        world.Step(kDt);
        EXPECT_EQ(meter->moveChildImage, slides) << level;
        world.Destroy(managerObject);
        // The meter belongs to the shared scene and outlives the manager. Without this reset the
        // true left by level 3 would still be there when level 4 is checked.
        meter->moveChildImage = false;
    }
}

TEST_F(GameManagerTest, ATimedLevelAlarmsAtTenSecondsAndFailsWithTheTimeOverTitle) {
    // Index 4 is stored level 5, the one SetUp selects; here it becomes timed with 30 seconds.
    Build([](gameManager& m) { m.AllLevelsData[4] = {true, 30}; });
    // The mark is set before the first frame, so RunTo(t) below means t seconds of level time, and
    // 30 - t seconds are left on the clock.
    Mark();
    world.Step(kDt);
    EXPECT_TRUE(Shown(manager->TimeUi));
    // One frame leaves 29.98 seconds, shown as 29. The last field has advanced by 100 / 60 = 1.67,
    // shown as 02.
    EXPECT_EQ(clock->text(), "00:29:02");
    // The last field counts 100 per second up to 90 and starts again; it is no real hundredths.
    world.RunFrames(54, kDt);
    // After 55 frames the last field is 55 * 100 / 60 = 91.67, shown as 92. It has passed 90, so
    // the next frame starts it again at 02 while the seconds still read 29.
    EXPECT_EQ(clock->text(), "00:29:92");
    world.Step(kDt);
    EXPECT_EQ(clock->text(), "00:29:02");

    // The alarm is due at 20 seconds, with 10 left. Checking 0.05 seconds, or three frames, on
    // either side pins the moment without depending on one exact frame.
    RunTo(19.95f);
    EXPECT_FALSE(Shown(manager->timeAlarm));
    EXPECT_FALSE(clockAnimation->IsPlaying("Timer Txt Anim"));
    RunTo(20.05f);
    EXPECT_TRUE(Shown(manager->timeAlarm));
    EXPECT_TRUE(clockAnimation->IsPlaying("Timer Txt Anim"));
    // Only minutes and seconds are compared, since the last field changes with every frame.
    EXPECT_EQ(clock->text().substr(0, 6), "00:09:");

    RunTo(29.95f);
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    RunTo(30.05f);
    EXPECT_EQ(Status(), GameStatus::GameOver);
    EXPECT_TRUE(Field<bool>("IsTimeOver"));
    // Running out of time sets this flag at once, whereas a direct OnLevelFail sets it a second
    // later, as TheFailSequenceRunsOnItsTimings checks.
    EXPECT_TRUE(Field<bool>("isGameOver"));
    EXPECT_FALSE(Shown(manager->timeAlarm));
    EXPECT_TRUE(Shown(failEffect));
    EXPECT_EQ(manager->GameOverTitile->sprite, timeOverSprite);
    EXPECT_EQ(clock->text().substr(0, 6), "00:00:");

    // The fail dialog follows 1 + 2 + 2 seconds after the time ran out.
    RunTo(34.95f);
    EXPECT_FALSE(DialogShown(3));
    EXPECT_EQ(Events("Level Failed"), 0);
    RunTo(35.05f);
    EXPECT_TRUE(DialogShown(3));
    EXPECT_EQ(Events("Level Failed"), 1);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(GameManagerTest, AnUntimedLevelNeverShowsTheClockNorTimesOut) {
    Build();
    // Longer than the 30 seconds of the timed test, so a limit applied by mistake would show.
    Run(40);
    EXPECT_FALSE(Shown(manager->TimeUi));
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    // The text is still as the scene created it: an untimed level does not write to the clock at
    // all.
    EXPECT_EQ(clock->text(), "");
}

TEST_F(GameManagerTest, TheFailSequenceRunsOnItsTimings) {
    struct Case {
        bool adFailScenerio;
        // Seconds from OnLevelFail to the fail dialog. With the flag set the ad screen is left out
        // and the dialog comes two seconds sooner, at 3 instead of 5.
        float dialogAt;
    };
    for (const Case c : {Case{false, 5}, Case{true, 3}}) {
        SCOPED_TRACE(c.adFailScenerio);
        Build([&](gameManager& m) { m.AdFailScenerio = c.adFailScenerio; });
        world.Step(kDt);
        // Both cases run in one world and its event list keeps growing, so the second case has to
        // count from here.
        const int failedBefore = Events("Level Failed");
        manager->OnLevelFail();
        Mark();
        EXPECT_EQ(Status(), GameStatus::GameOver);
        EXPECT_TRUE(Shown(failEffect));
        EXPECT_FALSE(Shown(manager->Controller));
        // The status changes at once, but this flag follows together with the hiding of the hud,
        // one second later.
        EXPECT_FALSE(Field<bool>("isGameOver"));
        RunTo(0.95f);
        EXPECT_TRUE(Shown(manager->hud));
        RunTo(1.05f);
        EXPECT_FALSE(Shown(manager->hud));
        EXPECT_TRUE(Field<bool>("isGameOver"));
        RunTo(c.dialogAt - 0.05f);
        EXPECT_FALSE(DialogShown(3));
        EXPECT_EQ(Events("Level Failed"), failedBefore);
        RunTo(c.dialogAt + 0.05f);
        EXPECT_TRUE(DialogShown(3));
        EXPECT_EQ(Events("Level Failed"), failedBefore + 1);
        EXPECT_EQ(Shown(manager->AdScreen), !c.adFailScenerio);
        // Only a time-over changes the title.
        EXPECT_EQ(manager->GameOverTitile->sprite, gameOverSprite);

        world.Destroy(managerObject);
        // The effect hangs on the shared camera and survives the manager. It is switched off so
        // that the next case sees its own failure switch it on.
        failEffect->SetActive(false);
    }
}

TEST_F(GameManagerTest, CompletionUnlocksTheNextLevelAndRetryStepsBack) {
    Build();
    world.Step(kDt);
    manager->OnLevelComplete();
    EXPECT_EQ(Status(), GameStatus::LevelComplete);
    EXPECT_FALSE(Shown(manager->hud));
    EXPECT_FALSE(Shown(manager->Players));
    EXPECT_TRUE(Shown(manager->AdScreen));
    EXPECT_FALSE(Shown(manager->Controller));

    // Together with the next 0.1 seconds this places the dialog, the unlock and the new level
    // number between 2.2 and 2.3 seconds after completion.
    Run(2.2f);
    EXPECT_FALSE(DialogShown(1));
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 5);
    Run(0.1f);
    EXPECT_TRUE(DialogShown(1));
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 6);
    // The key holds the mode and the index from 0, so levels_1_5 is the sixth level, matching the
    // stored number 6.
    EXPECT_EQ(Stored("levels_1_5"), 1);
    EXPECT_EQ(manager->LevelNumber, 5);
    // The event is reported after the dialog appears, somewhere in the next quarter of a second.
    EXPECT_EQ(Events("Level Completed"), 0);
    Run(0.25f);
    EXPECT_EQ(Events("Level Completed"), 1);

    EXPECT_EQ(Stored("levels_1_4"), 0);
    // Completion has already moved the selection on to level 6, so playing the same level again
    // means going back to 5. Retry also writes the unlock key of that level, which was still 0.
    manager->Retry();
    EXPECT_EQ(Stored("levels_1_4"), 1);
    EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), 5);
    EXPECT_EQ(manager->LevelNumber, 4);
    EXPECT_TRUE(Shown(manager->Loading));
}

TEST_F(GameManagerTest, TheLastLevelStaysSelectedAfterCompletionAndRetry) {
    struct Case {
        int levels;
        int stored;
    };
    // Eight levels with a stored 10: the stored number is stale content, not a level.
    for (const Case c : {Case{10, 10}, Case{8, 10}, Case{8, 8}}) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, stored " << c.stored);
        settings().SetInt(ProgressKeys::kLevelNumber, c.stored);
        Build([&](gameManager& m) { m.AllLevelsData = Levels(c.levels); });
        world.Step(kDt);
        // The index is held to the last entry: with 8 levels and a stored 10 it is 7, and the
        // stored number becomes 8.
        EXPECT_EQ(manager->LevelNumber, c.levels - 1);
        manager->OnLevelComplete();
        Run(3);
        EXPECT_TRUE(DialogShown(1));
        EXPECT_TRUE(Field<bool>("IsLastLevel"));
        // A stale stored number was put back in range when the level started.
        EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), c.levels);
        // The key for index c.levels would belong to a level past the end. With 8 levels that is
        // levels_1_8, a ninth level.
        EXPECT_EQ(Stored(ProgressKeys::LevelUnlockKey(1, c.levels)), 0);
        // Completing the last level did not advance the selection, so Retry must not step back
        // from it either.
        manager->Retry();
        EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), c.levels);
        world.Destroy(managerObject);
        world.Step(kDt);
    }
}

TEST_F(GameManagerTest, TheFirstOutcomeOfALevelWins) {
    struct Case {
        const char* name;
        bool completeFirst;
    };
    for (const Case c : {Case{"complete, then fail", true}, Case{"fail, then complete", false}}) {
        SCOPED_TRACE(c.name);
        const int completedBefore = Events("Level Completed");
        const int failedBefore = Events("Level Failed");
        Build();
        world.Step(kDt);
        if (c.completeFirst) {
            manager->OnLevelComplete();
            manager->OnLevelFail();
        } else {
            manager->OnLevelFail();
            manager->OnLevelComplete();
        }
        // A repeated completion is tried as well. After a completion it must not report or advance
        // twice, and after a failure it must still be refused.
        manager->OnLevelComplete();
        // Long enough for either sequence to finish, the longer being the 5 seconds to the fail
        // dialog, so a second outcome would have shown itself.
        Run(8);
        EXPECT_EQ(Status(), c.completeFirst ? GameStatus::LevelComplete : GameStatus::GameOver);
        EXPECT_EQ(DialogShown(1), c.completeFirst);
        EXPECT_EQ(DialogShown(3), !c.completeFirst);
        EXPECT_EQ(Shown(failEffect), !c.completeFirst);
        EXPECT_EQ(Events("Level Completed") - completedBefore, c.completeFirst ? 1 : 0);
        EXPECT_EQ(Events("Level Failed") - failedBefore, c.completeFirst ? 0 : 1);
        EXPECT_EQ(Stored(ProgressKeys::kLevelNumber), c.completeFirst ? 6 : 5);
        // A completion has moved the stored level to 6 in the shared settings; the next case
        // expects to start from 5 again.
        settings().SetInt(ProgressKeys::kLevelNumber, 5);
        failEffect->SetActive(false);
        world.Destroy(managerObject);
        world.Step(kDt);
    }
}

TEST_F(GameManagerTest, PauseFreezesTheClockAndScaledWaitsUntilResume) {
    Build([](gameManager& m) { m.AllLevelsData[4] = {true, 30}; });
    world.Step(kDt);
    manager->Resume();  // nothing to resume
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    EXPECT_FALSE(DialogShown(0));

    manager->Pause();
    EXPECT_EQ(Status(), GameStatus::Pause);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(DialogShown(0));
    EXPECT_FALSE(Shown(manager->hud));
    const float timeLeft = manager->gameTime;
    const std::string clockText = clock->text();
    // Frames go on for three seconds while the time scale is 0, so anything driven by scaled time
    // has to stand still.
    Run(3);
    EXPECT_EQ(manager->gameTime, timeLeft);
    EXPECT_EQ(clock->text(), clockText);
    EXPECT_EQ(storyText->text(), "");  // the typing routine's first wait is frozen too

    manager->Resume();
    EXPECT_EQ(Status(), GameStatus::GamePlaying);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(DialogShown(0));
    EXPECT_TRUE(Shown(manager->hud));
    Run(1);
    // The tolerance is three frames. Had the pause counted, the clock would be about three seconds
    // further down.
    EXPECT_NEAR(manager->gameTime, timeLeft - 1, 0.05f);
    EXPECT_EQ(storyText->text(), "story 5");

    // Once the level has an outcome, pausing is no longer offered.
    manager->OnLevelComplete();
    // A pause accepted here would set the time scale to 0 and freeze the completion sequence that
    // is waiting to show its dialog.
    manager->Pause();
    EXPECT_EQ(Status(), GameStatus::LevelComplete);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(DialogShown(0));
}

TEST_F(GameManagerTest, TheFirstLiveManagerKeepsTheInstance) {
    Build();
    gameManager* first = manager;
    engine::Object* firstObject = managerObject;
    // The second manager wakes while the first is alive and leaves the instance alone.
    Build();
    EXPECT_EQ(gameManager::instance.Get(), first);
    world.Destroy(firstObject);
    // The second manager is still alive but does not take the place over. The instance stays empty
    // until another manager wakes, which the third Build does.
    EXPECT_FALSE(gameManager::instance);
    Build();
    EXPECT_EQ(gameManager::instance.Get(), manager);
}

}  // namespace
}  // namespace flowtest
