// The delayed switches, the popping rows of children and the self-removing objects on hand-built
// objects. Frames are 1/64 s so that every delay falls on a whole frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/type_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"
#include "engine/tween/ease.h"
#include "scene_components/auto_active.h"
#include "scene_components/auto_destroy.h"
#include "scene_components/auto_level_complete.h"
#include "scene_components/auto_skinned_mesh.h"
#include "scene_components/auto_time_scale.h"
#include "scene_components/invoke.h"
#include "scene_components/sequence_child_active.h"
#include "scene_components/sequence_child_de_active.h"
#include "scene_components/set_active_status.h"
#include "scene_components/tag_manager.h"

namespace {

// A power of two, so a float holds it exactly and sums of frames do not drift: 32 of them make
// exactly 0.5 s.
constexpr float kDt = 1.0f / 64.0f;

class TimedSwitchTest : public ::testing::Test {
protected:
    // Runs after `log` and `world` are built but before the test body, so the types are registered
    // by the time a test adds a component.
    TimedSwitchTest() { app::EnsureTypesRegistered(); }
    // Declared before `world`, so it is destroyed after it and still exists while the world is
    // torn down.
    engine::CapturingLog log;
    engine::World world;

    // Pass false for `active` to add and set up components before they are enabled; a later
    // SetActive(true) then starts them with their final values.
    engine::Object* Make(const char* name, bool active = true) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(active);
        return o;
    }
    void Frames(int n) { world.RunFrames(n, kDt); }
    engine::AudioSource* Sound() {
        engine::AudioSource* s = Make("Plank")->AddComponent<engine::AudioSource>();
        // Off, so that `playSerial` moves only when the component under test plays the source.
        s->playOnAwake = false;
        s->clip = std::make_shared<engine::AudioClip>();
        // Shorter than the 0.1 s between two pops, so one sound is over before the next is due.
        s->clip->length = 0.05f;
        return s;
    }
};

// Each switch acts on the frame its delay is used up (32 frames for 0.5 s), not one before, and
// once per enabling: a target switched back afterwards stays so.
TEST_F(TimedSwitchTest, ASwitchActsOnTheFrameItsDelayEnds) {
    enum Kind { Multi, Auto, AutoOff, Skinned };
    // `status` is a plain int so that a row can hold a value outside the enum. `startOn` is the
    // state before the wait and `endOn` the state expected after it.
    struct Case {
        const char* what;
        Kind kind;
        int status;
        bool startOn;
        bool endOn;
    };
    // In the rows with an unknown status both states are equal, because the switch must leave its
    // targets alone. The AutoOff row does not use its status at all.
    const Case cases[] = {
        {"objects on", Multi, 0, false, true},
        {"objects off", Multi, 1, true, false},
        {"objects, unknown status", Multi, 2, true, true},
        {"auto on", Auto, 0, false, true},
        {"auto off", Auto, 1, true, false},
        {"auto, unknown status", Auto, 5, false, false},
        {"auto off despite the name", AutoOff, 0, true, false},
        {"renderers on", Skinned, 0, false, true},
        {"renderers off", Skinned, 1, true, false},
        {"renderers, unknown status", Skinned, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::Object*> targets;
        std::vector<engine::SkinnedMeshRenderer*> renderers;
        for (int i = 0; i < 2; ++i) {
            // A Skinned case keeps the objects active and puts the starting state on the
            // renderers. The other kinds do the reverse: the renderers stay enabled and the
            // object's own active flag carries the state.
            targets.push_back(Make("Target", c.kind == Skinned || c.startOn));
            renderers.push_back(targets.back()->AddComponent<engine::SkinnedMeshRenderer>());
            renderers.back()->SetEnabled(c.kind != Skinned || c.startOn);
        }
        // Reads whichever flag the current kind switches, so the checks below are the same for all
        // kinds; `setOn` writes the same flag.
        const auto on = [&](size_t i) {
            return c.kind == Skinned ? renderers[i]->enabled() : targets[i]->activeSelf();
        };
        const auto setOn = [&](size_t i, bool value) {
            if (c.kind == Skinned)
                renderers[i]->SetEnabled(value);
            else
                targets[i]->SetActive(value);
        };
        engine::Object* holder = Make("Switch", false);
        // The empty slot sits in the middle, so the check on target 1 also shows that the loop
        // goes on past it.
        const std::vector<engine::Ref<engine::Object>> list{targets[0], nullptr, targets[1]};
        switch (c.kind) {
            case Multi: {
                auto* sw = holder->AddComponent<SetActiveStatusMultiObj>();
                sw->activeStatus = static_cast<ObjActiveStatus>(c.status);
                sw->Obj = list;  // an empty slot is passed over
                sw->Delay = 0.5f;
                break;
            }
            case Auto: {
                auto* sw = holder->AddComponent<AutoActive>();
                sw->activeStatus = static_cast<Status>(c.status);
                sw->TargetObj = list;
                sw->Delay = 0.5f;
                break;
            }
            case AutoOff: {
                auto* sw = holder->AddComponent<AutoDeActiveObjects>();
                sw->ObjectsToActive = list;
                sw->Delay = 0.5f;
                break;
            }
            case Skinned: {
                auto* sw = holder->AddComponent<AutoSkinnedMesh>();
                sw->activeStatus = static_cast<Status>(c.status);
                sw->TargetObj = {renderers[0], nullptr, renderers[1]};
                sw->Delay = 0.5f;
                break;
            }
        }
        holder->SetActive(true);  // the wait starts at the enabling
        Frames(31);
        EXPECT_EQ(on(0), c.startOn);
        Frames(1);
        EXPECT_EQ(on(0), c.endOn);
        EXPECT_EQ(on(1), c.endOn);
        // Puts target 0 back by hand and runs another 64 frames, twice the delay. A switch that
        // repeated would flip it again in that time.
        setOn(0, c.startOn);
        Frames(64);
        EXPECT_EQ(on(0), c.startOn);
    }
    // Checked once for all the cases, which share one world: empty slots and unknown statuses must
    // not log anything.
    EXPECT_EQ(log.lines().size(), 0u);
}

// A delay of 0.25 s is 16 frames, so the object is still on after 15 and off after one more. The
// second object keeps the default delay of 0 and goes off in the next frame.
TEST_F(TimedSwitchTest, SetActiveStatusSwitchesItsOwnObjectOffAndZeroDelayWaitsOneFrame) {
    engine::Object* confetti = Make("Confetti", false);
    auto* self = confetti->AddComponent<SetActiveStatus>();
    self->activeStatus = ActiveStatus::DeActive;
    self->Delay = 0.25f;
    confetti->SetActive(true);
    Frames(15);
    EXPECT_TRUE(confetti->activeSelf());
    Frames(1);
    EXPECT_FALSE(confetti->activeSelf());

    engine::Object* quick = Make("Quick", false);
    auto* now = quick->AddComponent<SetActiveStatus>();
    now->activeStatus = ActiveStatus::DeActive;
    quick->SetActive(true);
    EXPECT_TRUE(quick->activeSelf()) << "Delay 0 does not act at the enabling itself";
    Frames(1);
    EXPECT_FALSE(quick->activeSelf());
}

// Deactivating the object ends the wait; the next activation waits the whole delay again.
TEST_F(TimedSwitchTest, DeactivatingEndsTheWaitAndReactivatingStartsAFreshOne) {
    // Not a child of the holder, so switching the holder off cannot change the sign's own flag;
    // only the component can.
    engine::Object* target = Make("Sign");
    engine::Object* holder = Make("Holder", false);
    auto* multi = holder->AddComponent<SetActiveStatusMultiObj>();
    multi->activeStatus = ObjActiveStatus::DeActive;
    multi->Obj = {target};
    multi->Delay = 0.5f;
    holder->SetActive(true);
    // Uses up 20 of the 32 frames. If the wait went on while the holder is off, it would end 12
    // frames into the 40 below.
    Frames(20);
    holder->SetActive(false);
    Frames(40);
    EXPECT_TRUE(target->activeSelf());
    holder->SetActive(true);
    // A wait that resumed would need only the 12 frames left over, so the sign still being on
    // after 31 shows that the count began again.
    Frames(31);
    EXPECT_TRUE(target->activeSelf());
    Frames(1);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(TimedSwitchTest, SequenceChildActivePopsEachChildInTurnWithItsSound) {
    engine::Object* row = Make("Stars", false);
    std::vector<engine::Object*> stars;
    for (int i = 0; i < 4; ++i) {
        stars.push_back(world.CreateObject("Star", row));
        // Starts the stars at full size, so the zeros checked after the enabling must come from
        // the component.
        stars.back()->transform().SetLocalScale({1, 1, 1});
    }
    auto* pops = row->AddComponent<SequenceChildActive>();
    // Three different values, so a pop that scaled evenly or mixed up the axes would fail the
    // checks on x and z.
    pops->EndScale = {1.5f, 2, 2.5f};
    engine::AudioSource* plank = Sound();
    pops->PlankSound = plank;

    // Steps 128 frames (2 s) one by one and returns the numbers, counted from 1, of those in which
    // the sound was played. Two plays within one frame would count once.
    const auto popFrames = [&] {
        std::vector<int> frames;
        uint64_t plays = plank->playSerial();
        for (int frame = 1; frame <= 128; ++frame) {
            Frames(1);
            if (plank->playSerial() != plays) frames.push_back(frame);
            plays = plank->playSerial();
        }
        return frames;
    };
    row->SetActive(true);
    // No frame has run yet: the row is reset inside SetActive itself, so the stars never show at
    // full size first.
    for (engine::Object* star : stars) EXPECT_EQ(star->transform().localScale().x, 0);
    EXPECT_EQ(pops->MaxCount, 4);
    const std::vector<int> first = popFrames();
    // Stops the test on a wrong count, since the spacing check below would pass without comparing
    // anything if there were fewer than two pops.
    ASSERT_EQ(first.size(), 4u);
    // The next pop is invoked 0.1 s after a pop starts: 7 frames of 1/64 s is the first whole
    // frame past it.
    for (size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i] - first[i - 1], 7) << i;
    EXPECT_EQ(pops->CurrentCount, 4);
    for (engine::Object* star : stars) {
        EXPECT_EQ(star->transform().localScale().x, 1.5f);
        EXPECT_EQ(star->transform().localScale().z, 2.5f);
    }

    // Off: the row is back at zero; on again: it pops in anew.
    row->SetActive(false);
    // Holds as soon as SetActive returns, because OnDisable resets the row directly and does not
    // wait for a frame.
    EXPECT_EQ(pops->CurrentCount, 0);
    for (engine::Object* star : stars) EXPECT_EQ(star->transform().localScale().y, 0);
    row->SetActive(true);
    EXPECT_EQ(popFrames().size(), 4u);
}

TEST_F(TimedSwitchTest, SequenceChildActivePopsAlongTheInOutElasticCurve) {
    engine::Object* row = Make("Stars", false);
    engine::Object* star = world.CreateObject("Star", row);
    auto* pops = row->AddComponent<SequenceChildActive>();
    // `PlankSound` is left empty in this test, so it also covers a pop without a sound.
    pops->EndScale = {2, 2, 2};
    row->SetActive(true);
    // The pop starts in the first frame with that frame's step, so after five frames it has run
    // 5/64 s of its 0.25 s.
    Frames(5);
    // 5/64 s of 0.25 s is 0.3125 of the way. The scale starts at zero, so the expected value is
    // simply the end scale times the curve.
    const float t = (5 * kDt) / 0.25f;
    EXPECT_NEAR(star->transform().localScale().x,
                2 * engine::Evaluate(engine::Ease::InOutElastic, t), 1e-5f);
    // Keeps the check above meaningful: if both curves had the same value at this point, a tween
    // running on OutQuad would pass as well.
    EXPECT_NE(engine::Evaluate(engine::Ease::InOutElastic, t),
              engine::Evaluate(engine::Ease::OutQuad, t));
}

TEST_F(TimedSwitchTest, SequenceChildActiveWithoutChildrenDoesNothing) {
    // Already active when the component is added, so the row may be reset before `PlankSound` is
    // set. That does not matter here: with `MaxCount` 0, OnScale returns before it starts a tween.
    engine::Object* row = Make("Empty");
    auto* pops = row->AddComponent<SequenceChildActive>();
    engine::AudioSource* plank = Sound();
    pops->PlankSound = plank;
    Frames(64);
    EXPECT_EQ(pops->MaxCount, 0);
    EXPECT_EQ(pops->CurrentCount, 0);
    EXPECT_EQ(plank->playSerial(), 0u);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TimedSwitchTest, SequenceChildDeActiveShrinksLastToFirstAQuarterSecondApart) {
    engine::Object* clouds = Make("Clouds", false);
    std::vector<engine::Object*> cloud;
    for (int i = 0; i < 3; ++i) cloud.push_back(world.CreateObject("Cloud", clouds));
    auto* shrink = clouds->AddComponent<SequenceChildDeActive>();
    shrink->StartScale = {3, 2, 1};
    clouds->SetActive(true);
    // The frame each cloud starts to shrink: child 2 in the first frame, the next ones 16 frames
    // (0.25 s) apart, each invoked as the one before starts.
    const engine::Vector3 start{3, 2, 1};
    // Zero means not started yet, which is free to use as a mark because frames are counted from
    // 1.
    std::vector<int> startedAt(3, 0);
    for (int frame = 1; frame <= 160; ++frame) {
        Frames(1);
        // Child 0 is the last to shrink, so after one frame it must still have the start scale
        // that OnStart gave to the whole row.
        if (frame == 1) {
            EXPECT_EQ(shrink->MaxCount, 3);
            EXPECT_EQ(cloud[0]->transform().localScale(), start);
        }
        // Keeps only the first frame in which the scale has left its start value; later changes do
        // not overwrite it.
        for (int i = 0; i < 3; ++i)
            if (!startedAt[i] && cloud[i]->transform().localScale() != start) startedAt[i] = frame;
    }
    // Listed by child index, so the times fall: child 2 starts in frame 1, child 1 in 1 + 16 = 17
    // and child 0 in 33. The last shrink takes 64 frames more, well inside the 160 that are run.
    EXPECT_EQ(startedAt, (std::vector<int>{33, 17, 1}));
    // Each shrink lasts 1 s and lands on zero.
    for (engine::Object* c : cloud)
        EXPECT_EQ(c->transform().localScale(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(shrink->CurrentCount, 0);
    // Once per creation: enabling again starts nothing.
    clouds->SetActive(false);
    // A second OnStart would put the clouds back at `StartScale`, so a scale that stays zero shows
    // that it did not run again.
    clouds->SetActive(true);
    Frames(2);
    EXPECT_EQ(cloud[0]->transform().localScale(), (engine::Vector3{0, 0, 0}));
}

TEST_F(TimedSwitchTest, AutoDestroyAndDestroyRemoveTheirObjectAfterThreeAndTwoSeconds) {
    struct Case {
        const char* what;
        int frames;  // from the first frame (its start) to the one that destroys it
    };
    for (const Case c : {Case{"AutoDestroy", 3 * 64}, Case{"Destroy", 2 * 64}}) {
        SCOPED_TRACE(c.what);
        engine::Object* o = Make("Loot");
        // The frame count also tells the two cases apart and picks the component to add.
        if (c.frames == 3 * 64)
            o->AddComponent<AutoDestroy>();
        else
            o->AddComponent<Destroy>();
        // The Ref turns false once the object is destroyed, whereas the raw pointer `o` must not
        // be used after that.
        engine::Ref<engine::Object> ref(o);
        // The delay runs from this frame, so AutoDestroy removes its object in frame 1 + 192 = 193
        // and Destroy in frame 1 + 128 = 129.
        Frames(1);  // its start
        Frames(c.frames - 1);
        EXPECT_TRUE(ref) << "the frame before";
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// Its first frame is frame 1; the calls come 5 s (320 frames) after it and every 15 s (960).
TEST_F(TimedSwitchTest, InvokePlaysItsSourceFiveSecondsInAndEveryFifteenAfter) {
    engine::Object* bird = Make("Bird", false);
    auto* call = bird->AddComponent<engine::AudioSource>();
    call->playOnAwake = false;
    call->clip = std::make_shared<engine::AudioClip>();
    call->clip->length = 0.5f;
    bird->AddComponent<Invoke>();
    bird->SetActive(true);
    std::vector<int> calls;
    // Starts at zero, the serial of a source that has not played, so a play in the very first
    // frame would be recorded too.
    uint64_t plays = 0;
    // 2300 frames take in the calls at 321, 1281 and 2241 and stop before a fourth, which would
    // come at 3201.
    for (int frame = 1; frame <= 2300; ++frame) {
        Frames(1);
        if (call->playSerial() != plays) calls.push_back(frame);
        plays = call->playSerial();
    }
    EXPECT_EQ(calls, (std::vector<int>{321, 1281, 2241}));
}

TEST_F(TimedSwitchTest, AutoTimeScaleSetsTheScaleAndItsDefaultStopsTime) {
    for (const float scale : {0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // Each scale gets a world of its own, so the clock stopped by the first case cannot affect
        // the second.
        engine::World own;
        auto* setter = own.CreateObject("Speed")->AddComponent<AutoTimeScale>();
        // The zero case leaves the field alone, so it tests the component's default and not a
        // value set here.
        if (scale != 0) setter->TimeScale = scale;
        own.Step(kDt);
        EXPECT_EQ(own.time().timeScale, scale);
        // Read after the first step, in which the setter does its work, so only a step taken
        // wholly at the new scale is measured: 0 s for scale 0 and 1/128 s for 0.5.
        const float before = own.time().Now();
        own.Step(kDt);
        EXPECT_FLOAT_EQ(own.time().Now() - before, kDt * scale);
    }
}

TEST_F(TimedSwitchTest, TagManagerInstanceIsTheLastCreatedUntilItGoes) {
    auto* first = Make("Tags")->AddComponent<TagManager>();
    auto* second = Make("Tags")->AddComponent<TagManager>();
    EXPECT_EQ(TagManager::instance.Get(), second);
    EXPECT_EQ(second->Player, "Player");
    EXPECT_EQ(second->PlayerCollider, "PlayerCollider");
    EXPECT_EQ(second->Park, "Park");
    EXPECT_EQ(second->GameOver, "GameOver");
    // The older manager goes first: its OnDestroy finds that the instance is not itself and must
    // leave the handle alone.
    world.Destroy(&first->object());
    EXPECT_EQ(TagManager::instance.Get(), second);
    // With the holder of the instance gone the handle is null; it does not fall back to another
    // manager. The handle is static and outlives this world, so the test also leaves it empty for
    // later ones.
    world.Destroy(&second->object());
    EXPECT_EQ(TagManager::instance.Get(), nullptr);
}

TEST_F(TimedSwitchTest, AutoLevelCompleteWithoutALevelManagerDoesNothing) {
    engine::Object* goal = Make("Goal", false);
    goal->AddComponent<AutoLevelComplete>()->Delay = 0.25f;
    goal->SetActive(true);
    // 32 frames are 0.5 s, twice the delay, so the run goes well past the moment at which the
    // component would act.
    Frames(32);
    EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace
