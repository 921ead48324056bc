// The component lifecycle rules of the engine: creation, enabling, starting, updating,
// deactivation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
    std::string label = "r";
    bool destroySelfOnCreate = false;
    bool disableSelfInUpdate = false;
    int updates = 0;
    int lateUpdates = 0;
    int physicsSteps = 0;
    bool lateSawUpdate = false;
    void Note(const std::string& what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void OnCreate() override {
        Note("create");
        if (destroySelfOnCreate) world().Destroy(this);
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        ++updates;
        if (disableSelfInUpdate) {
            SetEnabled(false);
            Note("still running after disable");
        }
    }
    void OnLateUpdate() override { ++lateUpdates; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDestroy() override { Note("destroy"); }
};

struct DestroysOnCreate : Component {
    void OnCreate() override { world().Destroy(&object()); }
    void OnStart() override { ADD_FAILURE() << "no moment after destruction in OnCreate"; }
    void OnUpdate() override { ADD_FAILURE() << "no moment after destruction in OnCreate"; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    World world;
};

TEST_F(LifecycleTest, MomentsRunInOrderAndStartWaitsForTheFrame) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable"}));
    world.Step();
    EXPECT_EQ(events.back(), "r:start");
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivationAndStartsOnce) {
    Object* o = world.CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    world.Step();
    o->SetActive(false);
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable",
                                                "r:enable"}));
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, DestroyedReadsEmptyAtOnceAndIsFreedAtEndOfFrame) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<Object> ref(o);
    Ref<Recorder> compRef(r);
    world.Step();
    world.Destroy(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(events.back(), "r:destroy");
    world.Step();
    EXPECT_EQ(world.entities().liveCount(), 0u);
    // A new object never answers to the old handle.
    world.CreateObject("B");
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentDestroyedInCreateGetsNothingMore) {
    Object* o = world.CreateObject("A");
    o->AddComponent<DestroysOnCreate>();
    world.RunFrames(3);
    SUCCEED();
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameMomentsButFinishesItsOwn) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->disableSelfInUpdate = true;
    world.RunFrames(3);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 0);
    EXPECT_NE(std::find(events.begin(), events.end(), "r:still running after disable"),
              events.end());
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    world.RunFrames(60, 1.0f / 60.0f);  // one second: 50 steps of 0.02 s
    EXPECT_NEAR(r->physicsSteps, 50, 1);
    world.time().timeScale = 0;
    const int before = r->physicsSteps;
    world.RunFrames(30);
    EXPECT_EQ(r->physicsSteps, before);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", parent);
    auto* r = child->AddComponent<Recorder>();
    world.Step();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(events.back(), "r:disable");
}

}  // namespace
}  // namespace engine
