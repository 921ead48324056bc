// The motion and hit props on hand-built objects: float legs, bobbing, slope tilt, spot draws,
// the checkpoint chain, sweeping, the show-once trigger, pops and pulses, ball and stack hits,
// hinge chains and pushing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/type_registration.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "flow/task_controller.h"
#include "scene_components/adjust_slope.h"
#include "scene_components/animation_script.h"
#include "scene_components/ball_collision_handler.h"
#include "scene_components/boat_floating.h"
#include "scene_components/broom.h"
#include "scene_components/check_points.h"
#include "scene_components/child_collision.h"
#include "scene_components/hinge_joint_connection.h"
#include "scene_components/ik_control.h"
#include "scene_components/motion_position.h"
#include "scene_components/motion_scale_on_start.h"
#include "scene_components/path_drawer.h"
#include "scene_components/push_rigidbodies.h"
#include "scene_components/random_position_from_list.h"
#include "scene_components/serial_size_motion.h"

namespace {

using engine::Vector3;

// The usual frame time; tests that count physics steps use kStep instead.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // one physics step per frame at this frame time

// Gives each test a fresh world and small builders for objects, bodies and collisions. The log is
// declared before the world, so it is built first and outlives it.
class MovingPropsTest : public ::testing::Test {
protected:
    // Runs after the members are built and before the test body adds its first component.
    MovingPropsTest() { app::EnsureTypesRegistered(); }

    engine::CapturingLog log;
    engine::World world;

    // The position is set after the parent is given, and in world space, so a parent's own place
    // does not shift it.
    engine::Object* Make(const char* name, Vector3 position = {},
                         engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    // Gravity is off, so a velocity read after a hit comes from the push alone and not from
    // falling.
    engine::Rigidbody* Body(engine::Object* o, float mass, bool kinematic = false) {
        o->AddComponent<engine::BoxCollider>();
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        body->isKinematic = kinematic;
        return body;
    }
    // Builds a one-contact collision by hand, so a handler can be called directly without physics
    // having to produce the hit. The count must match the contact filled in.
    static engine::Collision Hit(engine::Collider& other, Vector3 point) {
        engine::Collision c;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        c.contacts[0].point = point;
        c.contactCount = 1;
        return c;
    }
    void RunSeconds(float seconds) { world.RunSeconds(seconds, kDt); }
};

// Follows the height through whole legs: up once from the start, then down twice and up twice in
// turn.
TEST_F(MovingPropsTest, FloatLegsRunUpThenDownTwiceThenUpTwiceAndTheSpinFollowsTheStep) {
    engine::Object* buoy = Make("Buoy");
    auto* motion = buoy->AddComponent<AnimationScript>();
    motion->isAnimated = true;
    motion->isFloating = true;
    // At 0.01 a step, a leg of 50 steps covers 0.5.
    motion->floatSpeed = 0.01f;
    // 49 steps of 0.02 s stay under 0.99 s and the 50th reaches it: 50 steps a leg.
    motion->floatRate = 0.99f;
    motion->isRotating = true;
    motion->rotationAngle = {0, 1, 0};
    motion->rotationSpeed = 90;  // 1.8 degrees per step
    struct Case {
        int steps;  // counted from the start
        float y;
    };
    // Carried across the cases, because their step counts are absolute: the case of 100 runs only
    // 50 more steps after the case of 50.
    int done = 0;
    for (const Case c : {Case{50, 0.5f}, Case{100, 0}, Case{150, -0.5f}, Case{200, 0},
                         Case{250, 0.5f}, Case{350, -0.5f}}) {
        // The last case spans two legs down: from 0.5 at step 250, 100 steps of 0.01 lead to -0.5
        // at step 350.
        for (; done < c.steps; ++done) world.Step(kStep);
        EXPECT_NEAR(buoy->transform().position().y, c.y, 1e-4f) << c.steps;
    }
    // 350 steps of 1.8 degrees: 630, a quarter turn past a full one... read as 270.
    EXPECT_NEAR(buoy->transform().eulerAngles().y, 270, 0.05f);

    // Ten more steps would move the float by 0.1, so an unchanged position shows that the flag
    // stops it.
    motion->isAnimated = false;
    const Vector3 held = buoy->transform().position();
    world.RunFrames(10, kStep);
    EXPECT_EQ(buoy->transform().position(), held);
}

// Checks each frame against start height + amplitude * sin(frequency * clock), with x and z left
// alone.
TEST_F(MovingPropsTest, BoatsBobOnTheGameClockAroundWhereTheyStarted) {
    engine::Object* first = Make("Dinghy", {1, 2, 3});
    auto* bob = first->AddComponent<BoatFloating>();
    bob->floatAmplitude = 0.3f;
    bob->floatFrequency = 2;  // a period of pi seconds
    // Both begin outside the expected 1.7 to 2.3, so the first frame replaces them.
    float low = 10, high = -10;
    // 240 frames are 4 s, longer than the period of about 3.14 s, so the swing passes both its top
    // and its bottom.
    for (int frame = 0; frame < 240; ++frame) {
        world.Step(kDt);
        const Vector3 p = first->transform().position();
        const float t = world.time().Now();
        ASSERT_NEAR(p.y, 2 + 0.3f * std::sin(2 * t), 1e-4f) << frame;
        ASSERT_FLOAT_EQ(p.x, 1);
        ASSERT_FLOAT_EQ(p.z, 3);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, 1.7f, 1e-3f);
    EXPECT_NEAR(high, 2.3f, 1e-3f);
    // A boat placed later is already mid-swing: the clock is the game's, not its own.
    engine::Object* late = Make("LateDinghy", {0, 5, 0});
    // Left at its defaults; the check below relies on an amplitude of 0.5 and a frequency of 1.
    late->AddComponent<BoatFloating>();
    world.Step(kDt);
    EXPECT_NEAR(late->transform().position().y, 5 + 0.5f * std::sin(world.time().Now()), 1e-4f);
}

// Calls the static tilt function directly, so neither an object nor a ground hit is needed.
TEST_F(MovingPropsTest, SlopeTiltKeepsTheMixedYawPartAndComesOutUnitLength) {
    // Facing yaw 90, ground tilted 30 degrees about z. S = (0, 0, sin 15, cos 15) and
    // P = S x current = (-0.1830, 0.6830, 0.1830, 0.6830); with current's y 0.7071 the mix has
    // norm 1.01661 and normalises to (-0.1800, 0.6956, 0.1800, 0.6718).
    const engine::Quaternion current = engine::Quaternion::Euler(0, 90, 0);
    // Turning straight up by this angle about z gives the normal (-sin a, cos a, 0) = (-0.5,
    // 0.866, 0) used below.
    const float a = 30 * engine::kDeg2Rad;
    const engine::Quaternion q =
        adjustSlope::Tilted(current, {0, 1, 0}, {-std::sin(a), std::cos(a), 0});
    EXPECT_NEAR(q.x, -0.1800f, 2e-4f);
    EXPECT_NEAR(q.y, 0.6956f, 2e-4f);
    EXPECT_NEAR(q.z, 0.1800f, 2e-4f);
    EXPECT_NEAR(q.w, 0.6718f, 2e-4f);
    // The dot product of a quaternion with itself is its squared length.
    EXPECT_NEAR(engine::Dot(q, q), 1, 1e-5f);
    // On level ground nothing changes.
    const engine::Quaternion level = adjustSlope::Tilted(current, {0, 1, 0}, {0, 1, 0});
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::fabs(engine::Dot(level, current)), 1, 1e-6f);
}

// Two placers share the static last index, so what the first draws limits the second.
TEST_F(MovingPropsTest, SpotDrawsNeverRepeatTheLastIndexAcrossComponents) {
    // The index is static and outlives a test, so it is set to -1, which no list has, here and
    // again at the end.
    RandomPositionFromList::previousIndex = -1;
    // Builds a placer with two spots and returns the object it will move; the move itself happens
    // in the next world step.
    const auto placer = [&](const char* name, Vector3 a, Vector3 b) {
        engine::Object* target = Make(name);
        auto* place = Make("Placer")->AddComponent<RandomPositionFromList>();
        place->targetObject = target;
        place->objectsList = {Make("SpotA", a), Make("SpotB", b)};
        return target;
    };
    engine::Object* chest = placer("Chest", {1, 0, 0}, {2, 0, 0});
    engine::Object* lure = placer("Lure", {0, 0, 7}, {0, 0, 8});
    // Range(0, 2) is floor(2u): 0.2 -> 0 for the chest; 0.2 -> 0 again for the lure, refused as
    // the last index, then 0.7 -> 1.
    world.random().Script({0.2f, 0.2f, 0.7f});
    // The scripted numbers rely on the chest's placer, made first, also drawing first.
    world.Step(kDt);
    EXPECT_EQ(chest->transform().position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(lure->transform().position(), (Vector3{0, 0, 8}));
    EXPECT_EQ(RandomPositionFromList::previousIndex, 1);
    // All three numbers are used up, which proves that the refused draw was repeated.
    EXPECT_EQ(world.random().ScriptedLeft(), 0u);

    // A list of one takes its only spot even when that index was the last drawn.
    RandomPositionFromList::previousIndex = 0;
    engine::Object* single = Make("Single");
    auto* one = Make("OnePlacer")->AddComponent<RandomPositionFromList>();
    one->targetObject = single;
    one->objectsList = {Make("Only", {4, 4, 4})};
    // Shares its target with the placer above, so the position check also shows that an empty list
    // moves nothing; it only warns.
    auto* empty = Make("EmptyPlacer")->AddComponent<RandomPositionFromList>();
    empty->targetObject = single;
    world.Step(kDt);
    EXPECT_EQ(single->transform().position(), (Vector3{4, 4, 4}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Objects list is empty or target object is not assigned!"),
              1);
    RandomPositionFromList::previousIndex = -1;
}

// Walks a chain of three to its end and one call beyond, then tries a chain whose starting number
// is out of range.
TEST_F(MovingPropsTest, CheckpointsShowOneAtATimeAndTheLastLogsWithoutCompleting) {
    engine::Object* container = Make("Points");
    engine::Object* cp[3] = {Make("CP1", {}, container), Make("CP2", {}, container),
                             Make("CP3", {}, container)};
    auto* chain = Make("Trail")->AddComponent<CheckPoints>();
    chain->Cp_Container = container;
    world.Step(kDt);
    // One character per checkpoint, 1 for active, so a whole state compares as a single string
    // such as "010".
    const auto shown = [&] {
        std::string s;
        for (engine::Object* o : cp) s += o->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(CheckPoints::instance.Get(), chain);
    EXPECT_EQ(shown(), "100");
    chain->OnGetCP();
    EXPECT_EQ(shown(), "010");
    chain->OnGetCP();
    EXPECT_EQ(shown(), "001");
    chain->OnGetCP();
    EXPECT_EQ(shown(), "001");  // the last stays shown
    // The number counts from 0, so 3 means that all three are passed.
    EXPECT_EQ(chain->CP_Num, 3);
    // A call past the end must change nothing: the number stays 3 and the message below is still
    // counted once.
    chain->OnGetCP();
    EXPECT_EQ(chain->CP_Num, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Level Complete"), 1);

    // A starting number outside the list shows none and moves nowhere.
    engine::Object* other = Make("OtherPoints");
    engine::Object* lone = Make("Lone", {}, other);
    auto* broken = Make("Broken")->AddComponent<CheckPoints>();
    broken->Cp_Container = other;
    // The list has one entry, so 4 is past its end.
    broken->CP_Num = 4;
    world.Step(kDt);
    EXPECT_FALSE(lone->activeSelf());
    broken->OnGetCP();
    EXPECT_EQ(broken->CP_Num, 4);
}

// Each patch shrinks for one second, and only then does the count rise and the bar fill over
// another second. The waits below stop just before or just after these moments, so a changed
// duration in the broom or the task list needs new waits here.
TEST_F(MovingPropsTest, SweepingShrinksEachPatchThenFillsTheBarAndTheLastAdvancesTheTask) {
    engine::Object* tasks = Make("Tasks");
    engine::Object* panel1 = Make("Task1", {}, tasks);
    engine::Object* panel2 = Make("Task2", {}, tasks);
    // Only the first task's panel is shown at the start, so the later swap of panels can be seen.
    panel2->SetActive(false);
    auto* controller = tasks->AddComponent<TaskController>();
    engine::Image* bar = Make("Bar")->AddComponent<engine::Image>();
    bar->SetFillAmount(0);
    engine::Object* container = Make("Leaves");
    engine::Collider* patches[4];
    for (int i = 0; i < 4; ++i) {
        engine::Object* p = Make("Patch", {static_cast<float>(i) * 3, 0, 0}, container);
        // The tag marks the patch for the broom; the stone further down has neither the tag nor a
        // place in the container.
        p->SetTag("Trash");
        patches[i] = p->AddComponent<engine::BoxCollider>();
        patches[i]->isTrigger = true;
    }
    auto* broom = Make("Broom")->AddComponent<Broom>();
    broom->GarbageContainer = container;
    broom->taskController = controller;
    broom->ProgressFillImg = bar;
    // Four patches of 0.25 fill the bar exactly.
    broom->ProgressVal = 0.25f;
    world.Step(kDt);
    EXPECT_EQ(broom->totalPatches, 4);
    ASSERT_EQ(controller->CurrentTaskNumber, 1);

    // Something else touching the broom is ignored.
    engine::Object* stone = Make("Stone");
    broom->OnTriggerEnter(*stone->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(stone->GetComponent<engine::BoxCollider>()->enabled());

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        broom->OnTriggerEnter(*patches[i]);
        // The collider goes off at the touch, not at the end of the shrink, so a patch cannot be
        // swept twice meanwhile.
        EXPECT_FALSE(patches[i]->enabled());
        RunSeconds(0.5f);  // linear: half the size half-way
        EXPECT_NEAR(patches[i]->object().transform().localScale().x, 0.5f, 0.02f);
        // Still the old count half-way through: progress is credited when the shrink ends.
        EXPECT_EQ(broom->Progress, i);
        // 0.5 + 0.52 = 1.02 s, just past the end of the shrink.
        RunSeconds(0.52f);
        EXPECT_EQ(patches[i]->object().transform().localScale(), Vector3::Zero());
        EXPECT_EQ(broom->Progress, i + 1);
        // The last patch skips this wait, because the checks after the loop start from the end of
        // its shrink.
        if (i < 3) {
            EXPECT_EQ(controller->CurrentTaskNumber, 1);
            RunSeconds(1.02f);  // the fill's own second
            EXPECT_NEAR(bar->fillAmount(), 0.25f * static_cast<float>(i + 1), 1e-5f);
        }
    }
    // The fourth shrink has just ended: the task number moved, the panel follows 0.5 s later.
    EXPECT_EQ(controller->CurrentTaskNumber, 2);
    // About 0.44 s after the shrink ended, so the first panel must still be up; the next 0.1 s
    // passes the half second.
    RunSeconds(0.42f);
    EXPECT_TRUE(panel1->activeSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(panel1->activeSelf());
    EXPECT_TRUE(panel2->activeSelf());
    // Brings the time since the last shrink to about 1.14 s, past the fill's full second.
    RunSeconds(0.6f);
    EXPECT_NEAR(bar->fillAmount(), 1, 1e-5f);
}

// The broom gets no task controller here, and sweeping must still count and fill the bar.
TEST_F(MovingPropsTest, SweepingWithoutATaskListStillFillsTheBar) {
    engine::Image* bar = Make("Bar")->AddComponent<engine::Image>();
    bar->SetFillAmount(0.5f);
    engine::Object* container = Make("Leaves");
    engine::Object* patch = Make("Patch", {}, container);
    patch->SetTag("Trash");
    auto* broom = Make("Broom")->AddComponent<Broom>();
    broom->GarbageContainer = container;
    broom->ProgressFillImg = bar;
    broom->ProgressVal = 0.3f;
    // Lets the broom start before it is handed its first touch.
    world.Step(kDt);
    broom->OnTriggerEnter(*patch->AddComponent<engine::BoxCollider>());
    // Covers the second of shrinking and the second of filling that follows it.
    RunSeconds(2.1f);
    EXPECT_EQ(broom->Progress, 1);
    EXPECT_NEAR(bar->fillAmount(), 0.8f, 1e-5f);  // from where it stood
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "task updated called"), 0);
}

// Calls the trigger by hand at times just before and after the 3 s and 13 s marks.
TEST_F(MovingPropsTest, TheJumpingFishShowsForThreeSecondsAndRestsForTenMore) {
    engine::Object* fish = Make("Fish");
    // Hidden first, so that seeing it active later can only come from the trigger.
    fish->SetActive(false);
    auto* trigger = Make("JettyEnd")->AddComponent<Motion_ScaleOnStart>();
    trigger->Punk = fish;
    engine::Object* angler = Make("Angler");
    angler->SetTag("Player");
    engine::Collider& player = *angler->AddComponent<engine::BoxCollider>();
    engine::Object* gull = Make("Gull");
    gull->SetTag("Untagged");
    world.Step(kDt);
    // The gull does not carry the player's tag, so no show starts.
    trigger->OnTriggerEnter(*gull->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(fish->activeSelf());

    trigger->OnTriggerEnter(player);
    EXPECT_TRUE(fish->activeSelf());
    // Just short of the 3 s show; the following 0.1 s carries the time to 3.05 s.
    RunSeconds(2.95f);
    EXPECT_TRUE(fish->activeSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(fish->activeSelf());
    RunSeconds(9.8f);  // 12.85 s after the start
    // Falls within the rest, so it shows nothing, and it does not lengthen the rest either: the
    // check 0.2 s later finds the gate open.
    trigger->OnTriggerEnter(player);
    EXPECT_FALSE(fish->activeSelf());
    RunSeconds(0.2f);  // 13.05 s
    EXPECT_FALSE(trigger->IsPlaying);
    trigger->OnTriggerEnter(player);
    EXPECT_TRUE(fish->activeSelf());
}

// Watches the count of started badges frame by frame, since the end state alone would not show
// that they start in turn.
TEST_F(MovingPropsTest, BadgesPopInOneAfterAnother) {
    engine::Object* row = Make("Badges");
    engine::Object* badges[3] = {Make("B1", {}, row), Make("B2", {}, row), Make("B3", {}, row)};
    auto* pop = row->AddComponent<SerialSize_Motion>();
    world.Step(kDt);
    EXPECT_EQ(pop->MaxCount, 3);
    int last = pop->CurrentCount;
    // The first step may already have started a badge, so both 0 and 1 are accepted.
    EXPECT_LE(last, 1);
    // 40 frames are about 0.67 s, in which all three must have started and reached full size.
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(kDt);
        EXPECT_LE(pop->CurrentCount - last, 1) << frame;  // never two starts in one frame
        last = pop->CurrentCount;
    }
    EXPECT_EQ(pop->CurrentCount, 3);
    for (engine::Object* b : badges) EXPECT_EQ(b->transform().localScale(), Vector3::One());
}

// Records the widest x while the pulse loops, then checks that stopping leaves the scale as it is.
TEST_F(MovingPropsTest, ThePulseRunsUntilStoppedAndStopsWhereItStands) {
    engine::Object* play = Make("Play");
    auto* pulse = play->AddComponent<Motion_Position>();
    world.Step(kDt);
    pulse->StartTweening();
    float widest = 1;
    // The pulse lasts a second, so stopping after 2.5 s catches it inside a pass rather than at an
    // end.
    for (int frame = 0; frame < 150; ++frame) {  // two and a half pulses
        world.Step(kDt);
        widest = std::max(widest, play->transform().localScale().x);
        ASSERT_FLOAT_EQ(play->transform().localScale().y, 1);
    }
    // Frames only sample the pulse and may miss its exact peak of 1.25, hence the lower bound.
    EXPECT_GT(widest, 1.2f);
    const Vector3 stoppedAt = play->transform().localScale();
    pulse->StopTweening();
    // Half a second more would show any tween still running.
    world.RunFrames(30, kDt);
    EXPECT_EQ(play->transform().localScale(), stoppedAt);  // not completed to 1.25
}

// Hands the ball three hits in turn: a wall, a loose body, and an object tagged as loose that has
// no body. The sound must play for each of them.
TEST_F(MovingPropsTest, TheBallSparksOnWallsAndKicksLooseBodiesTowardsTheContact) {
    engine::Object* ball = Make("Ball");
    auto* sound = ball->AddComponent<engine::AudioSource>();
    sound->clip = std::make_shared<engine::AudioClip>();
    sound->clip->length = 0.25f;
    auto* handler = ball->AddComponent<BallCollisionHandler>();
    handler->BallHitSFX = sound;
    handler->forceMultiplier = 4;
    // The particle duration of 0.7 s in this template sets how long the sparks live, which the
    // waits below depend on.
    handler->particleSystemTemplate = engine::Template{
        "tests/sparks.json", std::make_shared<const nlohmann::json>(nlohmann::json::parse(
                                 R"({"objects": [{"id": "fx", "name": "Sparks", "components": [
                 {"type": "ParticleSystem", "fields": {"main": {"duration": 0.7}}}]}]})"))};
    engine::Object* wall = Make("Wall", {2, 0, 0});
    wall->SetTag("Wall");
    engine::Collider& wallCollider = *wall->AddComponent<engine::BoxCollider>();
    engine::Object* crate = Make("Crate", {0, 0, 3});
    crate->SetTag("Rbs");
    engine::Rigidbody* crateBody = Body(crate, 2);
    engine::Object* bale = Make("Bale", {-3, 0, 0});
    bale->SetTag("Rbs");
    // Has the tag of a loose object but only a collider, for the last case.
    engine::Collider& baleCollider = *bale->AddComponent<engine::BoxCollider>();
    world.Step(kDt);

    handler->OnCollisionEnter(Hit(wallCollider, {1.5f, 0.5f, 0}));
    // The sparks become a child of the wall they hit, placed at the contact.
    ASSERT_EQ(wall->childCount(), 1u);
    engine::Object* fx = wall->GetChild(0);
    EXPECT_EQ(fx->name(), "Sparks");
    EXPECT_NEAR((fx->transform().position() - Vector3{1.5f, 0.5f, 0}).Length(), 0, 1e-5f);
    // The serial rises by one per play, so 1, 2 and 3 below stand for one sound per hit.
    EXPECT_EQ(sound->playSerial(), 1u);
    // The sparks are destroyed during the waits, after which the plain pointer must not be used;
    // the handle then yields null.
    const engine::Ref<engine::Object> fxRef(fx);
    // 0.65 s is inside the 0.7 s duration and 0.75 s is past it.
    RunSeconds(0.65f);
    EXPECT_TRUE(fxRef.Get());
    RunSeconds(0.1f);
    EXPECT_FALSE(fxRef.Get());

    // From the ball at the origin to the contact at (0, 0, 2): 4 along +z on a body of 2 kg.
    handler->OnCollisionEnter(Hit(*crate->GetComponent<engine::BoxCollider>(), {0, 0, 2}));
    // The push acts as an impulse: 4 divided by 2 kg gives 2 m/s.
    EXPECT_NEAR((crateBody->velocity() - Vector3{0, 0, 2}).Length(), 0, 1e-4f);
    EXPECT_EQ(sound->playSerial(), 2u);

    // A loose object without a body only gets the sound.
    handler->OnCollisionEnter(Hit(baleCollider, {-2.5f, 0, 0}));
    EXPECT_EQ(sound->playSerial(), 3u);
    EXPECT_EQ(bale->transform().position(), (Vector3{-3, 0, 0}));
}

// A template without a particle system offers no duration to wait for, so its object must not
// linger on the wall.
TEST_F(MovingPropsTest, ASparkTemplateWithoutParticlesIsRemovedAtOnce) {
    auto* handler = Make("Ball")->AddComponent<BallCollisionHandler>();
    handler->particleSystemTemplate = engine::Template{
        "tests/empty.json", std::make_shared<const nlohmann::json>(nlohmann::json::parse(
                                R"({"objects": [{"id": "fx", "name": "Nothing"}]})"))};
    engine::Object* wall = Make("Wall", {2, 0, 0});
    wall->SetTag("Wall");
    engine::Collider& wallCollider = *wall->AddComponent<engine::BoxCollider>();
    world.Step(kDt);
    handler->OnCollisionEnter(Hit(wallCollider, {1.5f, 0, 0}));
    // One step lets the removal take effect before the children are counted.
    world.Step(kDt);
    EXPECT_EQ(wall->childCount(), 0u);
}

// Compares a crate in a stack, whose hit frees its siblings too, with one that has no parent.
TEST_F(MovingPropsTest, AStruckStackWakesEveryBodyAndTheStruckOneRecoilsFromTheContact) {
    engine::Object* stack = Make("Crates");
    engine::Rigidbody* bodies[3];
    for (int i = 0; i < 3; ++i)
        bodies[i] = Body(Make("Crate", {0, static_cast<float>(i), 0}, stack), 3, true);
    // Only the middle crate has the handler, so the other two can come loose only through the
    // shared parent.
    auto* struck = bodies[1]->object().AddComponent<ChildCollision>();
    struck->forceMultiplier = 6;
    engine::Object* lone = Make("Lone", {5, 0, 0});
    engine::Rigidbody* loneBody = Body(lone, 1, true);
    // Its force multiplier is left at the default, on which the 10 m/s expected for its 1 kg below
    // relies.
    auto* loneHit = lone->AddComponent<ChildCollision>();
    world.Step(kDt);

    engine::Object* ball = Make("Ball", {0, 1, -1});
    engine::Collider& ballCollider = *ball->AddComponent<engine::SphereCollider>();
    // From the contact at (0, 1, -0.5) to the crate at (0, 1, 0): 6 along +z on 3 kg.
    struck->OnCollisionEnter(Hit(ballCollider, {0, 1, -0.5f}));
    for (engine::Rigidbody* b : bodies) {
        EXPECT_FALSE(b->isKinematic);
        // Being freed is not enough: a body left asleep would not move until something else woke
        // it.
        EXPECT_FALSE(b->IsSleeping());
    }
    // 6 divided by 3 kg gives 2 m/s.
    EXPECT_NEAR((bodies[1]->velocity() - Vector3{0, 0, 2}).Length(), 0, 1e-4f);
    // Siblings are freed but not pushed.
    EXPECT_NEAR(bodies[0]->velocity().Length(), 0, 1e-6f);
    // Without a parent only its own body comes loose.
    loneHit->OnCollisionEnter(Hit(ballCollider, {4, 0, 0}));
    EXPECT_FALSE(loneBody->isKinematic);
    // From the contact at x = 4 to the crate at x = 5 the push points along +x.
    EXPECT_NEAR((loneBody->velocity() - Vector3{10, 0, 0}).Length(), 0, 1e-4f);
}

// Mixes links with and without a joint, to show that a gap does not end the chain.
TEST_F(MovingPropsTest, HingeChainsJoinEachLinkToTheNextBodyAndSkipBrokenLinks) {
    engine::Object* chain = Make("Bridge");
    // Links: joint + body, body only, joint + body, body only.
    engine::HingeJoint* joints[4] = {};
    engine::Rigidbody* bodies[4] = {};
    for (int i = 0; i < 4; ++i) {
        engine::Object* link = Make("Plank", {0, 0, static_cast<float>(i)}, chain);
        bodies[i] = Body(link, 1);
        // Odd links get no joint, and their entries in the array stay null.
        if (i % 2 == 0) joints[i] = link->AddComponent<engine::HingeJoint>();
    }
    auto* connection = chain->AddComponent<HingeJointConnection>();
    world.Step(kDt);
    // Links without a joint are listed too, since they still serve as the body that the link
    // before them joins to.
    ASSERT_EQ(connection->Objects.size(), 4u);
    EXPECT_EQ(joints[0]->connectedBody.Get(), bodies[1]);
    // Link 1 has nothing to connect, yet link 2 is still joined to link 3.
    EXPECT_EQ(joints[2]->connectedBody.Get(), bodies[3]);
}

// Moves a character controller into a loose ball and then towards a kinematic post; only the ball
// may gain speed.
TEST_F(MovingPropsTest, ThePusherShovesLooseBodiesAlongItsLevelMove) {
    engine::Object* angler = Make("Angler");
    auto* controller = angler->AddComponent<engine::CharacterController>();
    auto* push = angler->AddComponent<PushRigidbodies>();
    push->pushPower = 3;
    engine::Object* ball = Make("Ball", {1.2f, 0, 0});
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    // The near side of the ball is at x = 1.2 - 0.5 = 0.7, within reach of the move along +x
    // below.
    sphere->radius = 0.5f;
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->mass = 1.5f;
    body->useGravity = false;
    engine::Object* post = Make("Post", {0, 0, -1.2f});
    // Kinematic, so a push must not give it any velocity.
    engine::Rigidbody* postBody = Body(post, 1, true);
    world.Step(kDt);
    // A move that climbs a little: only its level part pushes. 3 on 1.5 kg: 2 m/s along +x.
    controller->Move({0.5f, 0.05f, 0});
    EXPECT_NEAR((body->velocity() - Vector3{2, 0, 0}).Length(), 0, 1e-4f);
    controller->Move({0, 0, -0.5f});
    EXPECT_NEAR(postBody->velocity().Length(), 0, 1e-6f);
}

// Adds a walkable scene and a guide line with its drawer to the shared fixture. Tests change the
// drawer's settings before the first step, then move the player or the destination between steps.
class GuideLineTest : public MovingPropsTest {
protected:
    engine::Object* player = nullptr;
    engine::Object* destination = nullptr;
    engine::LineRenderer* line = nullptr;
    PathDrawer* drawer = nullptr;

    // A 30 x 30 m ground with a wall across the middle that the path must go round.
    void SetUp() override {
        world.CreateObject("Navigation")->AddComponent<engine::NavigationSurface>();
        engine::Object* ground = Make("Ground", {0, -0.5f, 0});
        // Centred at y = -0.5 with a height of 1, so its top lies at y = 0.
        ground->AddComponent<engine::BoxCollider>()->size = {30, 1, 30};
        engine::Object* wall = Make("Wall", {0, 1, 3});
        // Spans z from -7 to 13 and so blocks the straight way along z = 0; the shorter way round
        // passes its end at z = -7.
        wall->AddComponent<engine::BoxCollider>()->size = {1, 2, 20};
        player = Make("Player", {-10, 1, 0});
        destination = Make("Destination", {10, 0, 0});
        engine::Object* guide = Make("Guide");
        line = guide->AddComponent<engine::LineRenderer>();
        drawer = guide->AddComponent<PathDrawer>();
        drawer->player = player;
        drawer->destination = destination;
        drawer->yOffset = 0.25f;
        // The player starts about 20 m from the destination, well beyond this.
        drawer->DistanceFactor = 12;
        drawer->pathMaterial = std::make_shared<engine::Material>();
    }
    // The crawl is read as the u offset, which falls by 0.01 per drawing.
    float Offset() const { return line->sharedMaterial()->mainTextureOffset.x; }
    // Steps single physics steps (one per frame of 0.02 s).
    void Steps(int n) { world.RunFrames(n, kStep); }
};

// Checks the start delay first, then the shape against a path queried by the test itself, then the
// crawl with and without a path.
TEST_F(GuideLineTest, TheLineFollowsThePathsCornersAtThePlayersHeightAndCrawlsPerDrawing) {
    Steps(49);  // the start-up second: 49 steps of 0.02 s fall short of it
    EXPECT_FALSE(drawer->IsSarted);
    EXPECT_EQ(line->positionCount(), 0);
    Steps(3);  // the routine resumes after the step it crosses 1 s in; the next step draws
    ASSERT_TRUE(drawer->IsSarted);
    // The same query as the drawer makes, used as the reference for its points.
    std::vector<Vector3> corners;
    ASSERT_TRUE(engine::Navigation::CalculatePath(world, player->transform().position(),
                                                  destination->transform().position(),
                                                  engine::Navigation::kAllAreas, corners));
    ASSERT_GE(corners.size(), 3u);  // round the wall's end
    ASSERT_EQ(line->positionCount(), static_cast<int>(corners.size()));
    for (int i = 0; i < line->positionCount(); ++i) {
        EXPECT_FLOAT_EQ(line->GetPosition(i).x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(line->GetPosition(i).y, 1.25f) << i;  // the player's 1 + 0.25
        EXPECT_FLOAT_EQ(line->GetPosition(i).z, corners[i].z) << i;
    }
    // Later checks are relative to this, so the number of drawings during the start-up does not
    // matter.
    const float before = Offset();
    Steps(10);
    EXPECT_NEAR(Offset() - before, -0.1f, 1e-5f);

    // No path to a destination off the mesh: the shape stays, the texture still crawls.
    destination->transform().SetPosition({100, 0, 100});
    const int count = line->positionCount();
    const Vector3 last = line->GetPosition(count - 1);
    // Five more drawings after the ten above: 15 * 0.01 = 0.15 in all.
    Steps(5);
    EXPECT_EQ(line->positionCount(), count);
    EXPECT_EQ(line->GetPosition(count - 1), last);
    EXPECT_NEAR(Offset() - before, -0.15f, 1e-5f);
}

// Moves the player to either side of the limit and checks both the visibility and whether a
// drawing took place.
TEST_F(GuideLineTest, WithTheDistanceFactorTheLineHidesNearTheDestinationAndShowsBeyond) {
    drawer->UseDistanceFactor = true;
    // Enough to get past the start delay and into the first drawing, as in the test above.
    Steps(52);
    EXPECT_TRUE(line->enabled());  // 20 m off
    struct Case {
        float x;  // the player's x; the destination stands at x = 10, 1 m lower
        bool shown;
    };
    // 12 m is the factor: sqrt(11.95^2 + 1) = 11.99 hides, sqrt(12.05^2 + 1) = 12.09 shows.
    for (const Case c : {Case{-1.95f, false}, Case{-2.05f, true}, Case{5, false}, Case{-9, true}}) {
        player->transform().SetPosition({c.x, 1, 0});
        const float before = Offset();
        // One step is enough, since the distance is measured anew on each physics step.
        Steps(1);
        EXPECT_EQ(line->enabled(), c.shown) << c.x;
        // Only a shown line is drawn, and each drawing crawls 0.01.
        EXPECT_NEAR(Offset() - before, c.shown ? -0.01f : 0, 1e-6f) << c.x;
    }
}

// Brings the player near once and then far away again, to show that the reached flag outlasts the
// distance.
TEST_F(GuideLineTest, RemovedAfterReachTheLineStaysHiddenForGood) {
    drawer->UseDistanceFactor = true;
    drawer->RemoveAfterReach = true;
    Steps(52);
    EXPECT_TRUE(line->enabled());
    // The distance is now sqrt(25 + 1) = 5.1 m, under the factor of 12.
    player->transform().SetPosition({5, 1, 0});
    Steps(1);
    EXPECT_TRUE(drawer->IsReached);
    EXPECT_FALSE(line->enabled());
    // Back at 20 m the distance rule alone would show the line again; the reached flag must win.
    player->transform().SetPosition({-10, 1, 0});
    Steps(5);
    EXPECT_FALSE(line->enabled());
}

// Uses a world of its own, without the fixture, and calls the IK callback by hand.
TEST(IKControlTest, HandsGoToTheEntryOfTheStanceAndAMissingEntryPlacesNothing) {
    app::EnsureTypesRegistered();
    engine::World world;
    engine::Object* ranger = world.CreateObject("Ranger");
    auto* animator = ranger->AddComponent<engine::Animator>();
    auto* ik = ranger->AddComponent<IKControl>();
    ik->player = ranger;
    ik->ikActive = true;
    engine::Object* right = world.CreateObject("Right", ranger);
    right->transform().SetPosition({0.4f, 1.1f, 0.3f});
    engine::Object* left = world.CreateObject("Left", ranger);
    left->transform().SetPosition({-0.2f, 1.4f, 0.3f});
    engine::Object* rest = world.CreateObject("Rest", ranger);
    // Set as a local position because the pole takes the local one; both hang on the same parent.
    rest->transform().SetLocalPosition({0.3f, 0.9f, 0.2f});
    engine::Object* pole = world.CreateObject("Pole", ranger);
    ik->Gun = pole;
    // A single entry, which serves the stance the control starts in.
    ik->IKPoints = {IKPointsClass{right, left, rest}};
    // Lets the components start before the callback is called.
    world.Step(kStep);
    ik->OnAnimatorIK(0);
    using Goal = engine::AvatarIKGoal;
    EXPECT_EQ(animator->GetIKPosition(Goal::RightHand), (Vector3{0.4f, 1.1f, 0.3f}));
    EXPECT_EQ(animator->GetIKPosition(Goal::LeftHand), (Vector3{-0.2f, 1.4f, 0.3f}));
    for (Goal g : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot})
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(g), 1);
    EXPECT_EQ(pole->transform().localPosition(), (Vector3{0.3f, 0.9f, 0.2f}));

    // Aiming has no entry 1 here: the pole and the goals stay where they were.
    ik->playerState = PlayerState::Aiming;
    // The targets move so that a placement made by mistake would show in the checks below.
    right->transform().SetPosition({1, 1, 1});
    rest->transform().SetLocalPosition({0, 0, 0});
    world.Step(kStep);
    ik->OnAnimatorIK(0);
    EXPECT_EQ(animator->GetIKPosition(Goal::RightHand), (Vector3{0.4f, 1.1f, 0.3f}));
    EXPECT_EQ(pole->transform().localPosition(), (Vector3{0.3f, 0.9f, 0.2f}));

    // Switching off must bring the weights back to 0, or the hands would stay pinned to their last
    // goals.
    ik->ikActive = false;
    ik->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(Goal::RightHand), 0);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(Goal::RightHand), 0);
}

}  // namespace
