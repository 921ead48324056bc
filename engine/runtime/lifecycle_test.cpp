// The component lifecycle rules of the engine: creation, enabling, starting, updating,
// deactivation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Null outside a test's body, and Note then drops the event. The fixture's world is destroyed
// after TearDown has cleared this, so nothing sent during that destruction is recorded.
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
            // Noted after SetEnabled returns, to show that disabling doesn't cut short the
            // callback that asked for it.
            Note("still running after disable");
        }
    }
    void OnLateUpdate() override { ++lateUpdates; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDestroy() override { Note("destroy"); }
};

// Acts on itself from inside its own moments, to check that each moment is sent once.
struct Reentrant : Component {
    bool disableInEnable = false;
    bool deactivateInCreate = false;
    bool destroyInDisable = false;
    void Note(const std::string& what) {
        if (g_events) g_events->push_back(what);
    }
    void OnCreate() override {
        Note("create");
        // Hides the object between create and enable, so the enable that would normally follow has
        // to be held back.
        if (deactivateInCreate) object().SetActive(false);
    }
    void OnEnable() override {
        Note("enable");
        if (disableInEnable) {
            // Cleared before disabling, so the flag acts on one enabling only; a later
            // SetEnabled(true) then lasts.
            disableInEnable = false;
            SetEnabled(false);
        }
    }
    void OnDisable() override {
        Note("disable");
        // When the component is already being destroyed, this asks for the same destruction again
        // from inside it. The test expects a single destroy event all the same.
        if (destroyInDisable) world().Destroy(this);
    }
    void OnStart() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }
};

// Destroys its whole object, not just itself, as early as a callback can. The later callbacks fail
// the test if they run at all.
struct DestroysOnCreate : Component {
    void OnCreate() override { world().Destroy(&object()); }
    void OnStart() override { ADD_FAILURE() << "no moment after destruction in OnCreate"; }
    void OnUpdate() override { ADD_FAILURE() << "no moment after destruction in OnCreate"; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Declared before the world, so it outlives it.
    std::vector<std::string> events;
    World world;
};

TEST_F(LifecycleTest, MomentsRunInOrderAndStartWaitsForTheFrame) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    // Both events arrive inside AddComponent, before any frame has run; only start is held back
    // for the Step.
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
    // On an inactive object even create is put off, not just enable and start.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    world.Step();
    // Switched off and on between two frames: this adds a disable and an enable, but no second
    // start.
    o->SetActive(false);
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable",
                                                "r:enable"}));
    // Three steps ran but the first found the object inactive, so two updates are left.
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, DestroyedReadsEmptyAtOnceAndIsFreedAtEndOfFrame) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<Object> ref(o);
    Ref<Recorder> compRef(r);
    world.Step();
    world.Destroy(o);
    // The handles read empty and the destroy event has been sent before any further Step. The Step
    // below is what brings the live count down to 0.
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
    // The counter goes up before the component disables itself, so the first frame still counts
    // one update. The late update of that same frame is already skipped, which leaves the other
    // counter at 0.
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 0);
    EXPECT_NE(std::find(events.begin(), events.end(), "r:still running after disable"),
              events.end());
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    Object* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    world.RunFrames(60, 1.0f / 60.0f);  // one second: 50 steps of 0.02 s
    // One step of tolerance, because sums of 1/60 and 0.02 aren't exact in floating point and the
    // last step may fall on either side of the end.
    EXPECT_NEAR(r->physicsSteps, 50, 1);
    world.time().timeScale = 0;
    // Compared with the count so far, not with 50, as that count is only known to within one step.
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
    // The child's own flag is untouched; it is inactive only through its parent. That is why the
    // two queries differ here.
    EXPECT_TRUE(child->activeSelf());
    world.Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(events.back(), "r:disable");
}

TEST_F(LifecycleTest, ToggledBeforeItsFirstFrameStartsOnceAndOnlyWhenEnabled) {
    auto* r = world.CreateObject("A")->AddComponent<Reentrant>();
    // Each toggle sends its event at once, so the four calls give two disable and enable pairs
    // after the initial create and enable. Start waits for the first frame and comes once.
    r->SetEnabled(false);
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    world.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"create", "enable", "disable", "enable", "disable",
                                                "enable", "start"}));

    events.clear();
    auto* late = world.CreateObject("B")->AddComponent<Reentrant>();
    late->SetEnabled(false);
    // This frame passes while the component is disabled, so no start is sent in it. Enabling later
    // sends only enable, and start follows in the next Step.
    world.Step();
    late->SetEnabled(true);
    EXPECT_EQ(events, (std::vector<std::string>{"create", "enable", "disable", "enable"}));
    world.Step();
    EXPECT_EQ(events.back(), "start") << "started in the first frame after it was enabled";
}

TEST_F(LifecycleTest, MomentsACallbackTriggersOnItsOwnComponentAreSentOnce) {
    // Stays enabled and unstarted until the Step below. It accounts for the first create and
    // enable in the list and for one of the two starts.
    auto* disables = world.CreateObject("A")->AddComponent<Reentrant>();
    (void)disables;
    Object* hidden = world.CreateObject("B");
    hidden->SetActive(false);
    auto* hides = hidden->AddComponent<Reentrant>();
    hides->deactivateInCreate = true;
    hidden->SetActive(true);  // created here, and it hides its object again at once
    // The third event is the hidden component's create. No enable follows, because its object was
    // inactive again by the time OnCreate returned.
    EXPECT_EQ(events, (std::vector<std::string>{"create", "enable", "create"}));
    EXPECT_FALSE(hidden->activeSelf());
    hides->deactivateInCreate = false;
    // Already created, so this activation sends enable alone; the Step then starts both
    // components.
    hidden->SetActive(true);
    world.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"create", "enable", "create", "enable", "start", "start"}));

    events.clear();
    auto* selfDisabling = world.CreateObject("C")->AddComponent<Reentrant>();
    EXPECT_EQ(events, (std::vector<std::string>{"create", "enable"}));
    // Set after the enable that came with creation, so it acts on the next one. The events are
    // create and enable from AddComponent, disable and enable from the two calls, and a last
    // disable from inside OnEnable.
    selfDisabling->disableInEnable = true;
    selfDisabling->SetEnabled(false);
    selfDisabling->SetEnabled(true);  // disables itself inside OnEnable
    world.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"create", "enable", "disable", "enable", "disable"}))
        << "no start while disabled";

    events.clear();
    selfDisabling->SetEnabled(true);
    // The component is enabled at this point, since disableInEnable was used up above, so
    // destroying its object sends a disable first. That callback calls Destroy again, yet one
    // disable and one destroy are expected.
    selfDisabling->destroyInDisable = true;
    world.Destroy(&selfDisabling->object());
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "disable", "destroy"}));
}

}  // namespace
}  // namespace engine
