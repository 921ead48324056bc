// The story level (mode 2) played from level selection: the task panels and their fades, the
// ranger's chat, the coin run's coins, key, checkpoint and lives, the cabin, and the next level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/task_controller.h"
#include "scene_components/auto_move_and_rotate.h"
#include "tests/story_test_rig.h"

namespace {

using story_testing::kDt;

constexpr const char* kScene = "09_StoryMode";
constexpr const char* kTasks = "Canvas/hud/Tasks";
constexpr size_t kFailedDialog = 3;
constexpr size_t kCompleteDialog = 1;

class StoryLevelTest : public story_testing::LevelTest {
protected:
    engine::Object* angler = nullptr;
    TaskController* tasks = nullptr;
    GameController* run = nullptr;

    void Start(int level = 1) {
        ASSERT_NO_FATAL_FAILURE(StartLevel(2, level, kScene));
        angler = Find("Angler");
        ASSERT_NE(angler, nullptr);
        tasks = At<TaskController>(kTasks);
        run = angler->GetComponent<GameController>();
        ASSERT_TRUE(tasks && run);
    }
    float FaderAlpha() const {
        return Find("OverlayCanvas/TaskFader")->GetComponent<engine::Image>()->color.a;
    }
    bool PanelShown(int task) const {
        return Shown(std::string(kTasks) + "/Task" + std::to_string(task));
    }
    int PanelsShown() const {
        int shown = 0;
        for (int task = 1; task <= 4; ++task) shown += PanelShown(task);
        return shown;
    }
    engine::Vector3 Position() const { return angler->transform().position(); }
    void Walk(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    bool LifeShown(int icon) const { return Shown("Canvas/hud/Lives/Life" + std::to_string(icon)); }
    // Straight down the hill past the coins, the key and the checkpoint to the shore.
    void WalkToTheShore() {
        Walk(0, 1);
        ASSERT_TRUE(RunUntil([&] { return Position().z > 6.0f; }, 12.0f)) << Problems();
        Walk(0, 0);
    }
    // From the shore forward and to the left, off the beach beside the jetty.
    void WalkIntoTheLake() { Walk(-0.7f, 0.7f); }
};

TEST_F(StoryLevelTest, TasksAdvanceOnTheirTimeBehindTheFadeAndAfterTheRangersChat) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The story text types into the story panel.
    RunSeconds(1.0f);
    const std::string typed = At<engine::Text>("Canvas/Story/StoryText")->text();
    EXPECT_FALSE(typed.empty());
    EXPECT_EQ(typed.rfind("Welcome", 0), 0u) << typed;
    EXPECT_TRUE(PanelShown(1));
    EXPECT_EQ(PanelsShown(), 1);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);

    // 4 s after the scene's first frame the welcome gives way.
    ASSERT_TRUE(RunUntil([&] { return Logged("task updated called") == 1; }, 4.0f));
    EXPECT_NEAR(elapsed, 4.0f, 2.5f * kDt);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    EXPECT_EQ(Logged("task updated"), 0);
    const float advancedAt = elapsed;
    ASSERT_TRUE(RunUntil([&] { return FaderAlpha() >= 1.0f; }, 1.5f));
    EXPECT_NEAR(elapsed - advancedAt, 1.0f, 2.5f * kDt);
    ASSERT_TRUE(RunUntil([&] { return Logged("task updated") == 1; }, 0.1f));
    EXPECT_TRUE(PanelShown(1));  // the panel changes 0.1 s into the second fade
    const float clearingFrom = elapsed;
    ASSERT_TRUE(RunUntil([&] { return PanelShown(2); }, 0.5f));
    EXPECT_NEAR(elapsed - clearingFrom, 0.1f, 2.5f * kDt);
    EXPECT_EQ(PanelsShown(), 1);
    ASSERT_TRUE(RunUntil([&] { return FaderAlpha() <= 0.0f; }, 2.0f));
    EXPECT_NEAR(elapsed - advancedAt, 2.0f, 3.5f * kDt);

    // The ranger's chat: three presses of the space key complete it.
    EXPECT_TRUE(Shown(std::string(kTasks) + "/Task2/RangerChat/Messages/Message1"));
    PressKey(engine::KeyCode::Space);
    PressKey(engine::KeyCode::Space);
    EXPECT_TRUE(Shown(std::string(kTasks) + "/Task2/RangerChat/Messages/Message3"));
    EXPECT_EQ(Logged("Current Dialogue Has Been Completed"), 0);
    PressKey(engine::KeyCode::Space);
    EXPECT_EQ(Logged("Current Dialogue Has Been Completed"), 1);
    // Both lines are written before the wait.
    EXPECT_EQ(Logged("task updated called"), 2);
    EXPECT_EQ(Logged("task updated"), 2);
    EXPECT_EQ(tasks->CurrentTaskNumber, 3);
    const float chatDoneAt = elapsed;
    ASSERT_TRUE(RunUntil([&] { return PanelShown(3); }, 2.0f));
    EXPECT_NEAR(elapsed - chatDoneAt, 1.5f, 2.5f * kDt);
    EXPECT_EQ(PanelsShown(), 1);
    EXPECT_EQ(Problems(), "");
}

TEST_F(StoryLevelTest, AdvancesCloseTogetherEachShowTheNumberCurrentWhenTheirFadeEnds) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Walking from the first frame: the timed advance at 4 s, the ranger's chat finished as soon
    // as it shows, and the jetty a moment later.
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return PanelShown(2); }, 6.0f));
    for (int press = 0; press < 3; ++press) PressKey(engine::KeyCode::Space);
    ASSERT_EQ(Logged("Current Dialogue Has Been Completed"), 1);
    const float chatAt = elapsed;
    EXPECT_EQ(tasks->CurrentTaskNumber, 3);
    ASSERT_TRUE(RunUntil([&] { return Logged("task updated called") == 3; }, 2.0f)) << Position().z;
    Walk(0, 0);
    EXPECT_LT(elapsed - chatAt, 2.0f);
    EXPECT_EQ(tasks->CurrentTaskNumber, 4);  // two advances within 2 s
    EXPECT_TRUE(Shown("Level/JettyGoal/Confetti"));
    // The chat's delayed fade was asked for at task 3; when it ends, task 4 is current and shown.
    int changes = 0;
    int shown = 2;
    for (int frame = 0; frame < static_cast<int>(3.0f / kDt); ++frame) {
        Step();
        ASSERT_EQ(PanelsShown(), 1);
        const int now = PanelShown(3) ? 3 : PanelShown(4) ? 4 : 2;
        if (now != shown) {
            ++changes;
            EXPECT_EQ(now, tasks->CurrentTaskNumber);
            shown = now;
        }
    }
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(PanelShown(4));

    // Past the last panel (a fifth and sixth task) the last panel stays shown, said once.
    tasks->TaskUpdate(7);
    tasks->TaskUpdate(0);
    RunSeconds(3.5f);
    EXPECT_EQ(tasks->CurrentTaskNumber, 6);
    EXPECT_TRUE(PanelShown(4));
    EXPECT_EQ(PanelsShown(), 1);
    EXPECT_EQ(Problems(),
              "warning: TaskController: task 6 has no panel; the last panel stays shown\n");
}

TEST_F(StoryLevelTest, CoinsKeyAndCheckpointThenThreeFallsIntoTheDeepWaterFailTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(At<engine::Text>("Canvas/hud/GamePlayCoins/CoinTxt")->text(), "0");
    ASSERT_NO_FATAL_FAILURE(WalkToTheShore());
    EXPECT_EQ(Stored("Cash"), 3);  // each of the three coins once
    EXPECT_EQ(run->CoinCount, 3);
    EXPECT_EQ(At<engine::Text>("Canvas/hud/GamePlayCoins/CoinTxt")->text(), "3");
    RunSeconds(0.5f);
    for (int coin = 1; coin <= 3; ++coin) {
        // Each coin jumped onto the angler, now its parent, and went out.
        engine::Object* o = Find("Angler/Coin" + std::to_string(coin));
        ASSERT_NE(o, nullptr) << coin;
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<AutoMoveAndRotate>()->rotateDegreesPerSecond,
                  (engine::Vector3{0, 400, 0}));
        EXPECT_FALSE(o->GetComponent<engine::Collider>()->enabled());
    }
    EXPECT_EQ(Stored("Cash"), 3);
    EXPECT_TRUE(Shown("Level/Key/Lit"));
    EXPECT_FALSE(Shown("Level/Key/Unlit"));
    EXPECT_TRUE(Shown("Level/Checkpoint/Marker"));
    EXPECT_EQ(run->SpawnPoint.Get(), Find("Level/Checkpoint"));

    const engine::Vector3 checkpoint = Find("Level/Checkpoint")->transform().position();
    for (int fall = 1; fall <= 2; ++fall) {
        SCOPED_TRACE(fall);
        WalkIntoTheLake();
        const int lives = run->LifeCount;
        ASSERT_TRUE(RunUntil([&] { return run->LifeCount < lives; }, 15.0f)) << Position().z;
        // Back at the checkpoint in the same frame.
        EXPECT_NEAR(Position().x, checkpoint.x, 1e-3f);
        EXPECT_NEAR(Position().z, checkpoint.z, 1e-3f);
        EXPECT_FALSE(LifeShown(3 - fall));  // icon 2, then icon 1
        EXPECT_TRUE(LifeShown(0));
        EXPECT_FALSE(Shown("Level/Checkpoint/Pad/Glow"));
        Walk(0, 0);
        Step(2);
    }
    EXPECT_TRUE(LifeShown(0));
    WalkIntoTheLake();
    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus == GameStatus::GameOver; }, 15.0f));
    Walk(0, 0);
    EXPECT_EQ(run->LifeCount, 1);
    ASSERT_TRUE(RunUntil([&] { return DialogShown(kFailedDialog); }, 6.0f));
    EXPECT_EQ(Sent("Level Failed"), 1);
    EXPECT_EQ(Stored("levels_2_1"), 0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(StoryLevelTest, TheCabinCompletesTheLevelAndTheNextLevelTellsItsOwnStory) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WalkToTheShore());
    Walk(1, 0);
    ASSERT_TRUE(RunUntil([&] { return manager->gameStatus == GameStatus::LevelComplete; }, 10.0f))
        << Position().x << " " << Position().z;
    Walk(0, 0);
    // A fail contact after the finish changes nothing.
    engine::Object* water = Find("Level/DeepWater");
    run->OnTriggerEnter(*water->GetComponent<engine::Collider>());
    EXPECT_EQ(run->LifeCount, 3);
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);

    ASSERT_TRUE(RunUntil([&] { return DialogShown(kCompleteDialog); }, 4.0f));
    RunSeconds(0.5f);
    EXPECT_EQ(Sent("Level Completed"), 1);
    EXPECT_EQ(Stored("levels_2_1"), 1);
    EXPECT_EQ(Stored("Level_Number"), 2);
    EXPECT_FALSE(DialogShown(kFailedDialog));
    const int cash = Stored("Cash");
    EXPECT_EQ(cash, 3);
    ASSERT_TRUE(RunUntil([&] { return Shown("DialogCanvas/Dialogs/LevelComplete/ClaimBtn"); }, 2));
    Click("DialogCanvas/Dialogs/LevelComplete/ClaimBtn");
    EXPECT_EQ(Stored("Cash"), cash + 50);

    ASSERT_TRUE(
        RunUntil([&] { return Shown("DialogCanvas/Dialogs/LevelComplete/UI_Buttons"); }, 2));
    Click("DialogCanvas/Dialogs/LevelComplete/UI_Buttons/Next");
    const int serial = world.activeScene().serial;
    ASSERT_TRUE(RunUntil([&] { return world.activeScene().serial != serial; }, 8.0f));
    ASSERT_EQ(world.activeScene().name, kScene);
    Bind();
    RunSeconds(1.5f);
    const std::string typed = At<engine::Text>("Canvas/Story/StoryText")->text();
    EXPECT_EQ(typed.rfind("The ranger lost", 0), 0u) << typed;
    EXPECT_EQ(manager->LevelNumber, 1);
}

}  // namespace
