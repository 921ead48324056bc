// The riding level (mode 3) played from level selection: the dressed horse ridden with the stick
// axes, the gate's task panels, fences that cost lives, the rewarded video that refills them, and
// the finish flag.
#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "flow/task_controller.h"
#include "flow/task_on_trigger.h"
#include "store/equestrain_life.h"
#include "store/upgrade_player_stat.h"
#include "tests/story_test_rig.h"

namespace {

using story_testing::kDt;

constexpr const char* kScene = "10_EquestrainMode";
constexpr const char* kHud = "Canvas/hud";
constexpr const char* kLifeDialogs = "DialogCanvas/LifeDialogs";
constexpr size_t kFailedDialog = 3;

// Fixture for every test here. Start loads the level and caches pointers into it, so it has to run
// before any helper that reads them. Some tests call it again inside a loop, which loads the level
// afresh and replaces the pointers. Time advances only as the tests step the world or run it for a
// while.
class RidingLevelTest : public story_testing::LevelTest {
protected:
    engine::Object* horse = nullptr;
    EquestrainLife* lives = nullptr;
    TaskController* tasks = nullptr;

    // A failed ASSERT in here returns from Start alone, not from the test, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. Without that, a test would go on with null pointers.
    void Start(bool withAds = true) {
        ASSERT_NO_FATAL_FAILURE(StartLevel(3, 1, kScene, withAds));
        horse = Find("Horse");
        lives = At<EquestrainLife>(kHud);
        tasks = At<TaskController>(std::string(kHud) + "/Tasks");
        ASSERT_TRUE(horse && lives && tasks);
        Step();  // the level's first frame starts its components
    }
    // The axes keep their values from frame to frame, so one call steers through a whole RunUntil
    // and Ride(0, 0) is needed to let go of the stick.
    void Ride(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    // Straight ahead until one more life is gone.
    void RideIntoTheNextFence() {
        // Comparing with the count at the time of the call lets the same helper serve the first,
        // second and third fence. If no life goes within 8 seconds, the failure prints how far
        // along z the horse got.
        const int before = lives->RemainingLives;
        Ride(0, 1);
        ASSERT_TRUE(RunUntil([&] { return lives->RemainingLives < before; }, 8.0f))
            << horse->transform().position().z;
        Ride(0, 0);
    }
    bool IconShown(int icon) const {
        return Shown(std::string(kHud) + "/Lives/Life" + std::to_string(icon));
    }
    int IconsShown() const { return IconShown(0) + IconShown(1) + IconShown(2); }
    // The riding level has its own set of life dialogs under LifeDialogs. Dialogs with some of the
    // same names sit directly under DialogCanvas, so the full path matters.
    bool LifeDialog(const char* name) const {
        return Shown(std::string(kLifeDialogs) + "/" + name);
    }
    float TimeScale() { return world.time().timeScale; }
    // Leaves the request just after Yes. What follows depends on the ads set-up, so each test
    // checks the outcome itself.
    void AskForTheVideo() {
        Click(std::string(kHud) + "/WatchVideoBtn");
        EXPECT_TRUE(LifeDialog("PermissionForAd"));
        EXPECT_EQ(TimeScale(), 0.0f);
        Click(std::string(kLifeDialogs) + "/PermissionForAd/Yes");
    }
};

TEST_F(RidingLevelTest, TheHorseIsDressedAsTheHorseScreenLeftIt) {
    // Stored before Start, so the choice is already there when the horse's components start.
    world.settings().SetInt("MainHorseSkin", 2);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    const auto* stat = horse->GetComponent<UpgradePlayerStat>();
    const auto* body = Find("Horse/Body")->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(stat && body);
    ASSERT_GT(stat->MainBody.size(), 2u);
    // Compares the pointers: the body must wear the very material at index 2, not one that merely
    // looks alike.
    EXPECT_EQ(body->sharedMaterial().get(), stat->MainBody[2].get());
}

TEST_F(RidingLevelTest, AFenceTakesALifeVibratesOnlyWithVibrationOnAndOffersTheVideo) {
    // The setting doubles as the expected result: 1 must add one vibration at the fence, 0 must
    // add none. The count is compared with its value before the level, so the first pass does not
    // leak into the second.
    for (const int vibration : {1, 0}) {
        SCOPED_TRACE(vibration);
        world.settings().SetInt("Vibration", vibration);
        const int vibrationsBefore = world.platform().vibrationCount();
        ASSERT_NO_FATAL_FAILURE(Start(false));
        EXPECT_FALSE(Shown(std::string(kHud) + "/WatchVideoBtn"));
        ASSERT_NO_FATAL_FAILURE(RideIntoTheNextFence());
        EXPECT_EQ(lives->RemainingLives, 2);
        EXPECT_FALSE(IconShown(2));
        EXPECT_TRUE(IconShown(0) && IconShown(1));
        EXPECT_EQ(world.platform().vibrationCount() - vibrationsBefore, vibration);
        EXPECT_TRUE(Shown(std::string(kHud) + "/WatchVideoBtn"));
        // Riding on through the same fence costs nothing more.
        RunSeconds(0.5f);
        EXPECT_EQ(lives->RemainingLives, 2);
    }
}

TEST_F(RidingLevelTest, AWatchedVideoRefillsEveryLifeAndASkippedOneAsksToCheckTheInternet) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(RideIntoTheNextFence());
    ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
    ASSERT_TRUE(RunUntil([&] { return lives->RemainingLives == 3; }, 5.0f)) << Problems();
    EXPECT_EQ(IconsShown(), 3);
    EXPECT_FALSE(Shown(std::string(kHud) + "/WatchVideoBtn"));
    EXPECT_TRUE(LifeDialog("youAreRewarded"));
    EXPECT_FALSE(LifeDialog("CheckInternet"));
    // The reward dialog is still open here, yet time already runs: unlike the permission dialog,
    // it does not hold the game.
    EXPECT_EQ(TimeScale(), 1.0f);
    Click(std::string(kLifeDialogs) + "/youAreRewarded/OK");
    EXPECT_FALSE(LifeDialog("youAreRewarded"));

    // A skipped video: the check-your-internet dialog, the game held until its OK.
    config.rewarded.rewardedOutcome = engine::RewardedOutcome::Skipped;
    // Both ad sources skip, so the result does not depend on which of them plays the video.
    config.secondary.rewardedOutcome = engine::RewardedOutcome::Skipped;
    engine::AdsService::Of(world).Configure(config);
    ASSERT_NO_FATAL_FAILURE(RideIntoTheNextFence());
    ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
    ASSERT_TRUE(RunUntil([&] { return LifeDialog("CheckInternet"); }, 5.0f)) << Problems();
    EXPECT_EQ(TimeScale(), 0.0f);
    // The refill gave 3, the second fence took one, and the skipped video gave nothing back.
    EXPECT_EQ(lives->RemainingLives, 2);
    Click(std::string(kLifeDialogs) + "/CheckInternet/OK");
    EXPECT_FALSE(LifeDialog("CheckInternet"));
    EXPECT_EQ(TimeScale(), 1.0f);
    // The manager's dialogs of the same names were never used.
    EXPECT_FALSE(Shown("DialogCanvas/PermissionForAd"));
    EXPECT_FALSE(Shown("DialogCanvas/CheckInternet"));
}

TEST_F(RidingLevelTest, OfflineOrWithoutAnAdsManagerTheVideoTurnsIntoTheInternetDialogAtOnce) {
    // The first case keeps a working network, so only the absent manager can bring up the dialog.
    // The second has a manager, so only the lost network can.
    struct Case {
        const char* name;
        bool withAds;
        engine::InternetReachability reach;
    };
    // Without an ads manager first: the splash's manager outlives every later scene.
    for (const Case c :
         {Case{"no ads manager", false, engine::InternetReachability::ViaCarrierDataNetwork},
          Case{"offline", true, engine::InternetReachability::NotReachable}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start(c.withAds));
        world.platform().internetReachability = c.reach;
        ASSERT_NO_FATAL_FAILURE(RideIntoTheNextFence());
        ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
        // Checked with no RunUntil, because the dialog must already be up once the click on Yes
        // returns.
        EXPECT_TRUE(LifeDialog("CheckInternet"));
        EXPECT_FALSE(LifeDialog("PermissionForAd"));
        EXPECT_EQ(lives->RemainingLives, 2);
        // Never frozen without a dialog: the OK brings the game back.
        Click(std::string(kLifeDialogs) + "/CheckInternet/OK");
        EXPECT_EQ(TimeScale(), 1.0f);
        world.platform().internetReachability = engine::InternetReachability::ViaLocalAreaNetwork;
    }
}

TEST_F(RidingLevelTest, TheThirdFenceFailsTheLevelAndAFourthDoesNothing) {
    // Vibration is on, so the unchanged count at the end shows that the fourth fence did nothing,
    // rather than that the setting muted it.
    world.settings().SetInt("Vibration", 1);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    for (int fence = 1; fence <= 3; ++fence) {
        SCOPED_TRACE(fence);
        ASSERT_NO_FATAL_FAILURE(RideIntoTheNextFence());
        EXPECT_FALSE(IconShown(3 - fence));  // icons 2, 1, 0 in that order
        // After fence 1 two icons are left, after fence 3 none. Counting them also shows that no
        // other icon went early.
        EXPECT_EQ(IconsShown(), 3 - fence);
    }
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
    const int vibrations = world.platform().vibrationCount();
    Ride(0, 1);
    // The horse still answers the stick after game over, which lets it ride on past z 29. The
    // lives must then stay at 0 and not drop to -1.
    ASSERT_TRUE(RunUntil([&] { return horse->transform().position().z > 29.0f; }, 4.0f));
    Ride(0, 0);
    EXPECT_EQ(lives->RemainingLives, 0);
    // The status changes with the third fence, but the dialog is given up to 6 seconds to appear.
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 6.0f));
    EXPECT_EQ(Sent("Level Failed"), 1);
    EXPECT_EQ(world.platform().vibrationCount(), vibrations);
}

TEST_F(RidingLevelTest, TheGateCountsTheHorsesGoalColliderAndTheFlagCompletesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    auto* gate = At<TaskOnTrigger>("Course/Gate1");
    ASSERT_NE(gate, nullptr);
    // The horse's own collider is tagged "Player": a riding gate ignores it.
    gate->OnTriggerEnter(*horse->GetComponent<engine::CharacterController>());
    EXPECT_FALSE(gate->TaskDone);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);

    Ride(0, 1);
    ASSERT_TRUE(RunUntil([&] { return gate->TaskDone; }, 4.0f));
    // The task number moves on with the gate itself, while the panels swap later, behind the fade.
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    EXPECT_EQ(Logged("task updated called"), 1);
    // The horse goes on beyond z 9.5 before turning, and then the horizontal axis alone takes it
    // to the flag.
    ASSERT_TRUE(RunUntil([&] { return horse->transform().position().z > 9.5f; }, 2.0f));
    Ride(1, 0);
    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus == GameStatus::LevelComplete; }, 6.0f))
        << horse->transform().position().x;
    Ride(0, 0);
    // The panels change behind the fade even with the HUD gone for the complete dialog.
    const engine::Object* second = Find(std::string(kHud) + "/Tasks/Task2");
    // activeSelf ignores the parents, so it reports the panel's own switch while the HUD above it
    // is hidden.
    ASSERT_TRUE(RunUntil([&] { return second->activeSelf(); }, 2.5f));
    EXPECT_FALSE(Find(std::string(kHud) + "/Tasks/Task1")->activeSelf());
    EXPECT_EQ(lives->RemainingLives, 3);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(1); }, 4.0f));
    // The key carries the mode and level given to StartLevel, 3 and 1, and the stored level number
    // moves on to 2.
    EXPECT_EQ(Stored("levels_3_1"), 1);
    EXPECT_EQ(Stored("Level_Number"), 2);
}

}  // namespace
