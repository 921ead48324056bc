// The bite countdown and the idle time-out: when each fires, what holds them back, and the
// permanent stop once the fish is in safe hand.
#include "fishing_scene/countdown_timer.h"

#include "fishing_scene/fishing_scene_test_rig.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

namespace fishing_scene_testing {
namespace {

class CountdownTest : public FishingSceneRig {
protected:
    CountdownTimer* countdown = nullptr;
    ImageFillController* meter = nullptr;
    SequentialActivator* sequencer = nullptr;
    gameManager* manager = nullptr;
    int timerEnds = 0;
    int timeouts = 0;

    CountdownTest() {
        MainCamera();
        meter = world.CreateObject("Tension Meter")->AddComponent<ImageFillController>();
        sequencer = world.CreateObject("Sequencer")->AddComponent<SequentialActivator>();
        sequencer->FishingSystemScript = system;
        manager = world.CreateObject("Level")->AddComponent<gameManager>();
        countdown = world.CreateObject("Countdown")->AddComponent<CountdownTimer>();
        countdown->fishingSystem = system;
        countdown->onTimerEnd.AddListener([this] { ++timerEnds; });
        countdown->onFire2Timeout.AddListener([this] { ++timeouts; });
        Step();
    }

    void Hook(bool hooked) { system->_advanced._caughtLoot = hooked; }
};

TEST_F(CountdownTest, TheBiteCountdownRunsOnlyWhileHookedAndIsNotResetBetweenHooks) {
    Step(1200);
    EXPECT_EQ(countdown->remainingTime(), 10.0f) << "no fish, no countdown";

    Hook(true);
    Step(360);  // 6 s on the first hook
    Hook(false);
    Step(600);
    Hook(true);
    Step(235);  // 9.92 s in all
    EXPECT_EQ(timerEnds, 0);
    EXPECT_EQ(Tweens(), 0u);
    // 1/60 s as a float is a hair above it, so the 600th hooked frame reaches 10 s: the 5th of
    // these 10, which fires, and so does each of the 5 after it.
    Step(4);
    EXPECT_EQ(timerEnds, 0) << "599 frames: the last one before the time is up";
    Step(6);
    EXPECT_EQ(timerEnds, 6);
    EXPECT_EQ(countdown->remainingTime(), 0.0f);
    EXPECT_GT(Tweens(), 0u) << "the camera shakes";

    // Run out, it fires again in every frame the fish stays on without a reel input.
    const int fired = timerEnds;
    Step(3);
    EXPECT_EQ(timerEnds, fired + 3);
    Hook(false);
    Step(3);
    EXPECT_EQ(timerEnds, fired + 3);
}

TEST_F(CountdownTest, AReelInputBeforeTheEndPreventsItForTheRestOfTheScene) {
    Hook(true);
    Step(594);  // 9.9 s
    meter->firstInputReceived = true;
    Step(1200);
    EXPECT_EQ(timerEnds, 0);
}

TEST_F(CountdownTest, TheIdleTimeOutFiresOnceAfterFiveSecondsWithoutFire2DuringPlay) {
    Step(600);
    EXPECT_EQ(timeouts, 0) << "not armed before the first reel input";

    countdown->FishingStart = true;
    Reel(true);
    Step(600);
    EXPECT_EQ(countdown->idleTime(), 0.0f);
    Reel(false);
    Step(290);
    EXPECT_EQ(timeouts, 0);
    Step(20);
    EXPECT_EQ(timeouts, 1);
    EXPECT_GT(Tweens(), 0u);
    Step(900);
    EXPECT_EQ(timeouts, 1) << "once per scene";
}

TEST_F(CountdownTest, TheIdleTimeOutWaitsWhileTheLevelIsNotPlaying) {
    countdown->FishingStart = true;
    for (const GameStatus status : {GameStatus::Pause, GameStatus::GameOver, GameStatus::Start}) {
        manager->gameStatus = status;
        Step(600);
        EXPECT_EQ(timeouts, 0);
    }
    manager->gameStatus = GameStatus::GamePlaying;
    Step(310);
    EXPECT_EQ(timeouts, 1);

    world.Destroy(&manager->object());
    Step(600);
    EXPECT_EQ(timeouts, 1) << "no level manager reads as not playing";
}

TEST_F(CountdownTest, InSafeHandTheCountdownSwitchesItselfOff) {
    countdown->FishingStart = true;
    Hook(true);
    sequencer->FishIsInSafeHand = true;
    Step();
    EXPECT_TRUE(countdown->stopped());
    const float left = countdown->remainingTime();
    Step(1200);
    EXPECT_EQ(countdown->remainingTime(), left);
    EXPECT_EQ(timerEnds, 0);
    EXPECT_EQ(timeouts, 0);
}

TEST(CountdownAlone, WithoutControllerOrServicesNothingFires) {
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;
    auto* countdown = world.CreateObject("Countdown")->AddComponent<CountdownTimer>();
    int fired = 0;
    countdown->onTimerEnd.AddListener([&] { ++fired; });
    countdown->onFire2Timeout.AddListener([&] { ++fired; });
    countdown->FishingStart = true;
    world.RunFrames(1200, kDt);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(countdown->remainingTime(), 10.0f);
}

}  // namespace
}  // namespace fishing_scene_testing
