// Task objectives and the coin run on small hand-built scenes: the content faults the coin run
// survives (each said once), the one-shot timed advance, and which toucher a task trigger counts.
#include <gtest/gtest.h>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"
#include "flow/auto_task_update.h"
#include "flow/game_controller.h"
#include "flow/task_controller.h"
#include "flow/task_on_trigger.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class TaskObjectivesTest : public ::testing::Test {
protected:
    TaskObjectivesTest() { app::EnsureTypesRegistered(); }
    engine::CapturingLog log;
    engine::World world;

    engine::Object* Tagged(const char* name, const char* tag) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag(tag);
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return o;
    }
    engine::Collider& ColliderOf(engine::Object* o) {
        return *o->GetComponent<engine::BoxCollider>();
    }
    int Warnings() const {
        int n = 0;
        for (const engine::LogLine& line : log.lines())
            n += line.level == engine::LogLevel::Warning;
        return n;
    }
};

TEST_F(TaskObjectivesTest, BrokenCoinRunContentIsSkippedAndSaidOncePerKind) {
    engine::Object* player = world.CreateObject("Player");
    player->transform().SetPosition({4, 0, 7});
    auto* run = player->AddComponent<GameController>();
    // Only icon 0 of three; no checkpoint yet; a key and a checkpoint without their children.
    engine::Object* icon = world.CreateObject("Life0");
    run->ballLifeCount = {icon};
    world.Step(kDt);
    ASSERT_EQ(run->LifeCount, 3);
    engine::Object* water = Tagged("Water", "LevelFail");
    run->OnTriggerEnter(ColliderOf(water));
    run->OnTriggerEnter(ColliderOf(water));
    // Both lives taken, neither icon there to hide, the player left where it stood.
    EXPECT_EQ(run->LifeCount, 1);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(player->transform().position(), (engine::Vector3{4, 0, 7}));
    engine::Object* key = Tagged("Key", "Key");
    run->OnTriggerEnter(ColliderOf(key));
    EXPECT_FALSE(ColliderOf(key).enabled());
    engine::Object* checkpoint = Tagged("Checkpoint", "SpawnPoint");
    checkpoint->transform().SetPosition({1, 0, 2});
    run->OnTriggerEnter(ColliderOf(checkpoint));
    EXPECT_EQ(run->SpawnPoint.Get(), checkpoint);
    EXPECT_FALSE(ColliderOf(checkpoint).enabled());
    // Missing icon, missing checkpoint, missing children: three kinds, each said once.
    EXPECT_EQ(Warnings(), 3);
    // The last life: no manager in this scene, so nothing reports, and nothing breaks.
    run->OnTriggerEnter(ColliderOf(water));
    EXPECT_EQ(run->LifeCount, 1);
    EXPECT_EQ(Warnings(), 3);
}

TEST_F(TaskObjectivesTest, TheTimedAdvanceHappensOnceEvenWhenItsCallComesAgain) {
    engine::Object* list = world.CreateObject("Tasks");
    auto* tasks = list->AddComponent<TaskController>();
    for (const char* name : {"Task1", "Task2", "Task3"}) world.CreateObject(name, list);
    auto* timed = world.CreateObject("Auto")->AddComponent<AutoTaskUpdate>();
    timed->Delay = 0.5f;
    world.Step(kDt);
    EXPECT_EQ(tasks->CurrentTaskNumber, 1);
    world.RunSeconds(0.6f, kDt);
    EXPECT_TRUE(timed->IsOnce);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    timed->Invoke("TaskUpdateOnce", 0.1f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_EQ(tasks->CurrentTaskNumber, 2);
    EXPECT_EQ(log.Count("task updated called"), 1);
}

TEST_F(TaskObjectivesTest, ATaskTriggerCountsThePlayerInStoryModeAndTheGoalColliderOtherwise) {
    world.CreateObject("Tasks")->AddComponent<TaskController>();
    struct Case {
        bool storyMode;
        const char* ignored;
        const char* counted;
    };
    for (const Case c : {Case{true, "Finish", "Player"}, Case{false, "Player", "Finish"}}) {
        SCOPED_TRACE(c.storyMode);
        auto* trigger = world.CreateObject("Gate")->AddComponent<TaskOnTrigger>();
        trigger->StoryMode = c.storyMode;
        engine::Object* confetti = world.CreateObject("Confetti");
        confetti->SetActive(false);
        trigger->Confettis = confetti;
        world.Step(kDt);
        const int before = log.Count("task updated called");
        trigger->OnTriggerEnter(ColliderOf(Tagged("Ignored", c.ignored)));
        EXPECT_FALSE(trigger->TaskDone);
        EXPECT_FALSE(confetti->activeSelf());
        trigger->OnTriggerEnter(ColliderOf(Tagged("Counted", c.counted)));
        EXPECT_TRUE(trigger->TaskDone);
        EXPECT_TRUE(confetti->activeSelf());
        trigger->OnTriggerEnter(ColliderOf(Tagged("Again", c.counted)));
        EXPECT_EQ(log.Count("task updated called"), before + 1);
    }
}

}  // namespace
