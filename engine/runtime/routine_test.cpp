// Timed routines and delayed invocations: when they resume, when they end, time scale.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/routine_scheduler.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

struct Runner : Component {
    std::vector<int64_t> marks;  // frame counts at which steps ran
    int pings = 0;
    bool beforeFirstWait = false;

    Routine WaitThenMark(float seconds) {
        // Set ahead of the first wait, so it tells whether StartRoutine itself ran the body this
        // far or left it for a later frame.
        beforeFirstWait = true;
        co_await WaitSeconds{seconds};
        marks.push_back(world().time().frameCount);
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        marks.push_back(world().time().frameCount);
    }
    Routine Forever() {
        // Never ends by itself and marks once per resume, so a count that stops growing means that
        // the routine was ended from outside.
        for (;;) {
            co_await NextFrame{};
            marks.push_back(world().time().frameCount);
        }
    }
    Routine WaitsFor(RoutineHandle other) {
        co_await WaitForRoutine{other};
        marks.push_back(world().time().frameCount);
    }
    void Ping() { ++pings; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlasts the fixture, which is built anew for each test, so the
        // registration has to be guarded. Ping is registered as an operation because the tests
        // invoke it by that name.
        static std::once_flag once;
        std::call_once(once, [] {
            TypeRegistry().RegisterComponent<Runner>("TestRunner").Operation("Ping", &Runner::Ping);
        });
        object = world.CreateObject("R");
        runner = object->AddComponent<Runner>();
        // Uses up frame 1, so the first step a test takes is frame 2 and the frame numbers
        // expected below include this one.
        world.Step();  // frame 1
    }
    World world;
    Object* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndZeroWaitLastsAFrame) {
    runner->StartRoutine(runner->WaitThenMark(0));
    EXPECT_TRUE(runner->beforeFirstWait);
    EXPECT_TRUE(runner->marks.empty());
    world.Step();
    EXPECT_EQ(runner->marks, std::vector<int64_t>{2});
}

// Starts its routine from its own frame update, before that frame's routines resume.
struct UpdateStarter : Component {
    bool zeroSeconds = false;
    bool start = false;
    std::vector<int64_t> marks;

    Routine OneFrame() {
        if (zeroSeconds)
            co_await WaitSeconds{0};
        else
            co_await NextFrame{};
        marks.push_back(world().time().frameCount);
    }
    void OnUpdate() override {
        if (!start) return;
        // Cleared before the start, so one request gives one routine however many updates follow.
        start = false;
        StartRoutine(OneFrame());
    }
};

TEST_F(RoutineTest, AOneFrameWaitStartedInAnUpdateResumesInTheNextFrameNotThisOne) {
    // Outside the loop, since registering the same type twice is an error.
    TypeRegistry().RegisterComponent<UpdateStarter>("TestUpdateStarter");
    for (const bool zeroSeconds : {false, true}) {
        SCOPED_TRACE(zeroSeconds ? "WaitSeconds{0}" : "NextFrame");
        // A new component for each case, so its marks begin empty. The one from the first case
        // stays in the world but starts nothing more, as its flag is cleared.
        auto* starter = world.CreateObject("S")->AddComponent<UpdateStarter>();
        starter->zeroSeconds = zeroSeconds;
        world.Step();
        starter->start = true;
        world.Step();  // started in this frame's updates, ahead of this frame's resumes
        // Still the number of the frame that has just run, so the resume is due at exactly one
        // more.
        const int64_t startedIn = world.time().frameCount;
        EXPECT_TRUE(starter->marks.empty());
        world.Step();
        EXPECT_EQ(starter->marks, std::vector<int64_t>{startedIn + 1});
    }
}

TEST_F(RoutineTest, ScaledWaitResumesInFirstFrameWithEnoughTime) {
    runner->StartRoutine(runner->WaitThenMark(0.75f));  // 45 frames of 1/60 s
    // Counted from frame 1, this ends at frame 45 with 44/60, about 0.733 s, waited. The next
    // frame reaches 0.75 s and is number 46.
    world.RunFrames(44);
    EXPECT_TRUE(runner->marks.empty());
    world.Step();
    EXPECT_EQ(runner->marks, std::vector<int64_t>{46});
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));
    runner->StartRoutine(runner->RealWait(0.1f));
    world.time().timeScale = 0;
    // 30 frames of 1/60 s make 0.5 s of unscaled time, well past the 0.1 s wait, while scaled time
    // stands still.
    world.RunFrames(30);
    ASSERT_EQ(runner->marks.size(), 1u);  // only the real-time wait
    world.time().timeScale = 1;
    // About 0.17 s of scaled time, enough for the frozen wait to run its full 0.1 s.
    world.RunFrames(10);
    EXPECT_EQ(runner->marks.size(), 2u);
}

TEST_F(RoutineTest, EndsWhenStoppedDestroyedOrDeactivatedButNotWhenDisabled) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    world.RunFrames(2);
    EXPECT_EQ(runner->marks.size(), 2u);
    runner->SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(runner->marks.size(), 4u) << "disabling the component keeps its routines";
    runner->StopRoutine(h);
    world.RunFrames(2);
    EXPECT_EQ(runner->marks.size(), 4u);
    EXPECT_FALSE(runner->IsRunning(h));

    runner->SetEnabled(true);
    runner->StartRoutine(runner->Forever());
    object->SetActive(false);
    // Active again before the next frame, so the unchanged count shows that the routine was ended,
    // not paused until the object came back.
    object->SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(runner->marks.size(), 4u) << "deactivation ends routines";

    runner->StartRoutine(runner->Forever());
    world.Destroy(object);
    world.RunFrames(2);
    // The runner is gone with its object, so its marks can't be read; the scheduler's own count is
    // checked instead.
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    RoutineHandle first = runner->StartRoutine(runner->WaitThenMark(0.05f));  // 3 frames
    runner->StartRoutine(runner->WaitsFor(first));
    // Three frames for the first wait and two to spare for the waiter.
    world.RunFrames(5);
    ASSERT_EQ(runner->marks.size(), 2u);
    EXPECT_LE(runner->marks[0], runner->marks[1]) << "the waiter resumes once the other has ended";
}

TEST_F(RoutineTest, InvocationsRunInScaledTimeAndDuplicatesBothRun) {
    runner->Invoke("Ping", 0.1f);
    runner->Invoke("Ping", 0.1f);
    world.time().timeScale = 0;
    // 20 frames would be about 0.33 s, past the 0.1 s delay, if time counted at scale 0.
    world.RunFrames(20);
    EXPECT_EQ(runner->pings, 0);
    world.time().timeScale = 1;
    // 0.1 s is 6 frames of 1/60 s; the seventh allows for rounding in the sum.
    world.RunFrames(7);
    EXPECT_EQ(runner->pings, 2);
}

TEST_F(RoutineTest, RepeatingInvocationAndCancel) {
    runner->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping halfway to the sixth keeps rounding
    // from changing the count.
    world.RunSeconds(0.55f);
    EXPECT_EQ(runner->pings, 5);
    runner->CancelInvoke("Ping");
    world.RunSeconds(0.5f);
    EXPECT_EQ(runner->pings, 5);
}

TEST_F(RoutineTest, InvocationsDroppedOnDeactivationKeptOnDisable) {
    runner->Invoke("Ping", 0.05f);
    runner->SetEnabled(false);
    // The delay of 0.05 s is 3 frames, so 5 are enough for the call to come due while the
    // component is disabled.
    world.RunFrames(5);
    EXPECT_EQ(runner->pings, 1);
    runner->Invoke("Ping", 0.05f);
    object->SetActive(false);
    // Reactivating doesn't bring the pending call back, so the count stays at 1 after its due time
    // has passed.
    object->SetActive(true);
    world.RunFrames(5);
    EXPECT_EQ(runner->pings, 1);
}

}  // namespace
}  // namespace engine
