// The lakeside's props, walked with the stick axes and clicked as a person plays: the ball against
// the barn wall and the crates, the rope bridge, the handcart, the random spots, the jumping fish,
// sweeping the leaves and the "Back to the start" button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "flow/task_controller.h"
#include "scene_components/broom.h"
#include "scene_components/check_points.h"
#include "scene_components/path_drawer.h"
#include "scene_components/random_position_from_list.h"
#include "tests/walk_test_rig.h"

namespace {

using engine::Vector3;
using walk_testing::kDt;

constexpr const char* kProps = "StoryProps";

class StoryProps : public walk_testing::LakesideWalk {
protected:
    engine::Object* Prop(std::string_view path) const {
        return world.FindByPath(std::string(kProps) + "/" + std::string(path));
    }
    void Walk(float horizontal, float vertical) {
        world.input().SetAxis("Horizontal", horizontal);
        world.input().SetAxis("Vertical", vertical);
    }
    void Stop() {
        Walk(0, 0);
        world.Step(kDt);
    }
    // Walks along one axis until the angler passes `to` on it (x when horizontal).
    void WalkTo(bool alongX, float to, float seconds = 8) {
        const float from = alongX ? Position().x : Position().z;
        const float sign = to > from ? 1.0f : -1.0f;
        Walk(alongX ? sign : 0, alongX ? 0 : sign);
        ASSERT_TRUE(RunUntil(
            [&] { return ((alongX ? Position().x : Position().z) - to) * sign >= 0; }, seconds))
            << "stuck at " << Position().x << ", " << Position().z;
    }
};

TEST_F(StoryProps, TheBallPushedIntoTheBarnWallSparksUnderItAndPlaysItsHit) {
    engine::Object* wall = Prop("BarnWall");
    auto* hit = Prop("Ball")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(wall && hit);
    ASSERT_EQ(wall->childCount(), 1u);  // its mesh
    const uint64_t plays = hit->playSerial();
    Walk(-1, 0);
    ASSERT_TRUE(RunUntil([&] { return wall->childCount() == 2; }, 4)) << LogText();
    Stop();
    engine::Object* sparks = wall->GetChild(1);
    EXPECT_EQ(sparks->name(), "Sparks");
    EXPECT_GT(hit->playSerial(), plays);
    // The effect lasts its particle system's 0.6 s.
    const engine::Ref<engine::Object> effect(sparks);
    world.RunSeconds(0.5f, kDt);
    EXPECT_TRUE(effect.Get());
    world.RunSeconds(0.15f, kDt);
    EXPECT_FALSE(effect.Get());
}

TEST_F(StoryProps, TheBallPushedIntoTheCratesWakesTheWholeStackAndTheStruckCrateRecoils) {
    engine::Rigidbody* crates[3];
    for (int i = 0; i < 3; ++i) {
        crates[i] = Prop("Crates/Crate" + std::to_string(i + 1))->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(crates[i] && crates[i]->isKinematic);
    }
    // Round behind the ball (south of it), then north: ball and crates share x = -1.6.
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, -9.7f));
    ASSERT_NO_FATAL_FAILURE(WalkTo(true, -1.6f));
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return !crates[0]->isKinematic; }, 5)) << LogText();
    for (engine::Rigidbody* crate : crates) EXPECT_FALSE(crate->isKinematic);
    // The bottom crate took the ball from the south: it goes north.
    EXPECT_GT(crates[0]->velocity().z, 0.1f);
    Stop();
}

TEST_F(StoryProps, TheRopeBridgeHangsItsPlanksOnHingesEachHoldingTheNext) {
    engine::Object* bridge = Prop("RopeBridge");
    ASSERT_NE(bridge, nullptr);
    ASSERT_EQ(bridge->childCount(), 6u);
    for (size_t i = 0; i + 1 < 6; ++i) {
        const auto* joint = bridge->GetChild(i)->GetComponent<engine::HingeJoint>();
        ASSERT_NE(joint, nullptr) << i;
        EXPECT_EQ(joint->connectedBody.Get(),
                  bridge->GetChild(i + 1)->GetComponent<engine::Rigidbody>())
            << i;
        EXPECT_TRUE(joint->IsConnected()) << i;
    }
    world.RunSeconds(3, kDt);
    // The middle sags below the ends, which do not move.
    const float ends = bridge->GetChild(0)->transform().position().y;
    EXPECT_FLOAT_EQ(bridge->GetChild(5)->transform().position().y, ends);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_LT(bridge->GetChild(i)->transform().position().y, ends - 0.05f) << i;
    // The chain holds: each hinge point, 0.3 m ahead of its plank, is 0.3 m behind the next.
    for (size_t i = 0; i + 1 < 6; ++i) {
        const Vector3 hinge = bridge->GetChild(i)->transform().TransformPoint({0, 0, 0.3f});
        const Vector3 next = bridge->GetChild(i + 1)->transform().TransformPoint({0, 0, -0.3f});
        EXPECT_LT(engine::Distance(hinge, next), 0.02f) << i;
    }
}

TEST_F(StoryProps, TheRopeBridgeSwingsWhenAPlankIsStruckAndTheChainHolds) {
    engine::Object* bridge = Prop("RopeBridge");
    ASSERT_NE(bridge, nullptr);
    ASSERT_EQ(bridge->childCount(), 6u);
    world.RunSeconds(3, kDt);
    engine::Object* plank = bridge->GetChild(2);
    auto* body = plank->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const float restY = plank->transform().position().y;
    // A hard blow from above: the hinges turn about the bridge's width, so the planks swing up
    // and down, not sideways.
    body->AddForce({0, -12, 0}, engine::ForceMode::Impulse);
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(kDt);
        farthest = std::max(farthest, restY - plank->transform().position().y);
    }
    EXPECT_GT(farthest, 0.05f) << "the struck plank did not swing out";
    // Out and back: within three more seconds it passes back nearer its rest than its swing.
    float nearest = farthest;
    for (int frame = 0; frame < 180; ++frame) {
        world.Step(kDt);
        nearest = std::min(nearest, std::abs(plank->transform().position().y - restY));
    }
    EXPECT_LT(nearest, farthest * 0.5f);
    for (size_t i = 0; i + 1 < 6; ++i) {
        const Vector3 hinge = bridge->GetChild(i)->transform().TransformPoint({0, 0, 0.3f});
        const Vector3 next = bridge->GetChild(i + 1)->transform().TransformPoint({0, 0, -0.3f});
        EXPECT_LT(engine::Distance(hinge, next), 0.02f) << i;
    }
}

TEST_F(StoryProps, TheHandcartStandsSquareOnTheHillSlope) {
    engine::Object* cart = Prop("Handcart");
    ASSERT_NE(cart, nullptr);
    // The west slope rises 2 m over 6 m towards +x: its normal is (-2, 6, 0) / sqrt(40).
    const Vector3 normal{-0.316228f, 0.948683f, 0};
    EXPECT_NEAR(engine::Dot(cart->transform().up(), normal), 1, 1e-4f);
    const engine::Quaternion q = cart->transform().rotation();
    EXPECT_NEAR(engine::Dot(q, q), 1, 1e-5f);
}

TEST_F(StoryProps, TheChestAndTheLostLureNeverTakeTheSameSpotIndexOneAfterTheOther) {
    struct Case {
        float first, second, third;  // the unit draws; Range(0, 2) is floor(2u)
        Vector3 chest, lure;
    };
    for (const Case c : {Case{0.2f, 0.2f, 0.7f, {-15, 0, -4.5f}, {13.5f, 0, 9}},
                         Case{0.8f, 0.8f, 0.1f, {5.5f, 0, -11.5f}, {-15.5f, 0, 4}}}) {
        SCOPED_TRACE(c.first);
        RandomPositionFromList::previousIndex = -1;
        world.random().Script({c.first, c.second, c.third});
        ASSERT_NO_FATAL_FAILURE(Load());
        EXPECT_EQ(Prop("TreasureChest")->transform().position(), c.chest);
        EXPECT_EQ(Prop("LostLure")->transform().position(), c.lure);
    }
    RandomPositionFromList::previousIndex = -1;
}

TEST_F(StoryProps, TheJumpingFishShowsForThreeSecondsAndNotAgainWithinThirteen) {
    engine::Object* fish = Prop("JumpingFish");
    ASSERT_TRUE(fish && !fish->activeSelf());
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return fish->activeSelf(); }, 12)) << Position().z;
    const float shownAt = world.time().Now();
    EXPECT_GT(Position().z, 16);  // on the jetty's end
    Stop();
    ASSERT_TRUE(RunUntil([&] { return !fish->activeSelf(); }, 3.5f));
    EXPECT_NEAR(world.time().Now() - shownAt, 3, 0.05f);
    // Off the jetty's end and back on, well within 13 s of the first arrival.
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, 15));
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, 16.9f));
    Stop();
    EXPECT_FALSE(RunUntil([&] { return fish->activeSelf(); }, 1));
}

TEST_F(StoryProps, SweepingFourPatchesFillsTheBarByAQuarterEachAndAdvancesTheTask) {
    auto* broom = world.FindByPath("Angler/Broom")->GetComponent<Broom>();
    auto* fill = world.FindByPath("Canvas/SweepBar/Fill")->GetComponent<engine::Image>();
    auto* tasks = world.FindByPath("Canvas/hud/Tasks")->GetComponent<TaskController>();
    ASSERT_TRUE(broom && fill && tasks);
    EXPECT_EQ(broom->totalPatches, 4);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    engine::Object* patches[4];
    for (int i = 0; i < 4; ++i) patches[i] = Prop("LeafPatches/Leaves" + std::to_string(i + 1));
    // North a little, west down the slope to the row's line, then north along it: the patches
    // lie 3.5 m apart, more than a second's walk, so each fill ends before the next begins.
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, -3));
    ASSERT_NO_FATAL_FAILURE(WalkTo(true, -13.5f));
    EXPECT_EQ(broom->Progress, 0);
    Walk(0, 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Touched: the shrink runs a second, then the bar's own second of filling begins.
        ASSERT_TRUE(RunUntil([&] { return patches[i]->transform().localScale().x < 1; }, 6))
            << Position().x << " " << LogText();
        const int taskBefore = tasks->CurrentTaskNumber;
        ASSERT_TRUE(RunUntil([&] { return broom->Progress == i + 1; }, 1.1f));
        EXPECT_EQ(patches[i]->transform().localScale(), Vector3::Zero());
        if (i == 3) {
            EXPECT_EQ(tasks->CurrentTaskNumber, taskBefore + 1);
            Stop();
        } else {
            EXPECT_EQ(tasks->CurrentTaskNumber, taskBefore);
        }
        const float start = fill->fillAmount();
        EXPECT_NEAR(start, 0.25f * static_cast<float>(i), 0.01f);
        world.RunSeconds(1.05f, kDt);
        EXPECT_NEAR(fill->fillAmount(), 0.25f * static_cast<float>(i + 1), 1e-4f);
    }
    EXPECT_NEAR(fill->fillAmount(), 1, 1e-4f);
}

TEST_F(StoryProps, BackToTheStartPutsTheAnglerOnTheStartPoint) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, -5));
    Stop();
    ASSERT_GT(engine::Distance(Position(), {0, 2.05f, -8}), 2.5f);
    Click("Canvas/BackToStartBtn");
    world.Step(kDt);
    EXPECT_NEAR(Position().x, 0, 0.02f);
    EXPECT_NEAR(Position().z, -8, 0.02f);
    EXPECT_NEAR(Position().y, 2.05f, 0.1f);
}

TEST_F(StoryProps, TheTrailsLineLeadsToEachCheckpointInTurnAndTheLastOnlyLogs) {
    engine::Object* trail = Prop("Trail");
    ASSERT_NE(trail, nullptr);
    auto* chain = trail->GetComponent<CheckPoints>();
    auto* drawer = trail->GetComponent<PathDrawer>();
    auto* line = trail->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(chain && drawer && line);
    ASSERT_EQ(chain->Cp.size(), 3u);
    engine::Object* cp[3] = {chain->Cp[0].Get(), chain->Cp[1].Get(), chain->Cp[2].Get()};
    EXPECT_TRUE(cp[0]->activeSelf() && !cp[1]->activeSelf() && !cp[2]->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return drawer->IsSarted; }, 1)) << LogText();
    world.Step(kDt);
    world.Step(kDt);

    // From the angler, standing, along the mesh's corners to checkpoint 1, 0.1 m above its feet.
    std::vector<Vector3> corners;
    ASSERT_TRUE(engine::Navigation::CalculatePath(world, Position(), cp[0]->transform().position(),
                                                  engine::Navigation::kAllAreas, corners));
    ASSERT_GE(corners.size(), 3u);  // down the west slope and round to the shore
    ASSERT_EQ(line->positionCount(), static_cast<int>(corners.size()));
    for (int i = 0; i < line->positionCount(); ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, corners[i].x, 1e-4f) << i;
        EXPECT_NEAR(line->GetPosition(i).y, Position().y + 0.1f, 1e-4f) << i;
        EXPECT_NEAR(line->GetPosition(i).z, corners[i].z, 1e-4f) << i;
    }
    // The texture crawls 0.01 a drawing, one drawing a physics step: 50 in a second.
    const auto offset = [&] { return line->sharedMaterial()->mainTextureOffset.x; };
    const float before = offset();
    world.RunSeconds(1, kDt);
    EXPECT_NEAR(offset() - before, -0.5f, 0.0101f);

    // Within 10 m of the checkpoint the line hides; back beyond it shows again.
    const auto away = [&] { return engine::Distance(Position(), cp[0]->transform().position()); };
    Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return !line->enabled(); }, 4));
    EXPECT_LE(away(), 10.0f);
    EXPECT_GT(away(), 9.85f);  // within a step's walk of the boundary
    Walk(0, -1);
    ASSERT_TRUE(RunUntil([&] { return line->enabled(); }, 2));
    EXPECT_GT(away(), 10.0f);
    EXPECT_LT(away(), 10.15f);

    // To the shore and west onto checkpoint 1: checkpoint 2 shows and the line turns to it.
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, 6, 10));
    Walk(-1, 0);
    ASSERT_TRUE(RunUntil([&] { return chain->CP_Num == 1; }, 3)) << Position().x;
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_FALSE(cp[0]->activeSelf());
    EXPECT_TRUE(cp[1]->activeSelf());
    EXPECT_EQ(drawer->destination.Get(), cp[1]);
    ASSERT_TRUE(RunUntil([&] { return chain->CP_Num == 2; }, 3)) << Position().x;
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(drawer->destination.Get(), cp[2]);
    EXPECT_EQ(log.Count("Level Complete"), 0);

    // The last: the log line, the checkpoint stays, nothing completes the level.
    Walk(1, 0);
    ASSERT_TRUE(RunUntil([&] { return chain->CP_Num == 3; }, 7)) << Position().x;
    Stop();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Level Complete"), 1);
    EXPECT_TRUE(cp[2]->activeSelf());
    EXPECT_EQ(drawer->destination.Get(), cp[2]);
    // Off it and on again: nothing more.
    ASSERT_NO_FATAL_FAILURE(WalkTo(true, -0.5f));
    ASSERT_NO_FATAL_FAILURE(WalkTo(true, 2.5f));
    Stop();
    EXPECT_EQ(chain->CP_Num, 3);
    EXPECT_EQ(log.Count("Level Complete"), 1);
}

TEST_F(StoryProps, TheLineToTheRangerHidesAtTheFirstArrivalAndStaysHidden) {
    auto* guide = Prop("RangerGuide")->GetComponent<engine::LineRenderer>();
    auto* drawer = Prop("RangerGuide")->GetComponent<PathDrawer>();
    engine::Object* ranger = world.FindByPath("Level/Ranger");
    ASSERT_TRUE(guide && drawer && ranger);
    ASSERT_TRUE(RunUntil([&] { return drawer->IsSarted; }, 1));
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_TRUE(guide->enabled());  // 3.2 m off, beyond its 2.5 m
    Walk(1, 0);
    ASSERT_TRUE(RunUntil([&] { return drawer->IsReached; }, 2));
    EXPECT_LE(engine::Distance(Position(), ranger->transform().position()), 2.5f);
    EXPECT_FALSE(guide->enabled());
    ASSERT_NO_FATAL_FAILURE(WalkTo(true, -2));
    Stop();
    EXPECT_FALSE(guide->enabled());
}

TEST_F(StoryProps, ArrivingAtTheCabinLightsTheFireworks) {
    engine::Object* fireworks = Prop("CabinFireworks/Fireworks");
    ASSERT_TRUE(fireworks && !fireworks->activeSelf());
    // Down to the shore and east along it to the cabin's door.
    ASSERT_NO_FATAL_FAILURE(WalkTo(false, 6, 10));
    EXPECT_FALSE(fireworks->activeSelf());
    Walk(1, 0);
    ASSERT_TRUE(RunUntil([&] { return fireworks->activeSelf(); }, 5)) << Position().x;
    Stop();
    EXPECT_GT(Position().x, 7.5f);
    EXPECT_LT(Position().x, 9);  // short of the door, which would complete the level
}

}  // namespace
