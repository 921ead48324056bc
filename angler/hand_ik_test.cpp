// Hand IK on a small rig built in code: without a fishing controller the hands are still placed
// and no parameter is set; a missing grip or hint point leaves that goal unweighted, said once.
#include "angler/hand_ik.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/type_registration.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using Reelcraft::Example::HandIK;

constexpr float kDt = 1.0f / 60.0f;

// The defaults are all true and 0.25, so a stray write of false or 0 would show up in the checks.
// `ikPass` is the one difference between the two controllers: the body's layer has it on, the
// handling one has it off.
std::shared_ptr<engine::AnimatorController> Controller(bool ikPass) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"CaughtLoot", engine::AnimatorParameterKind::Bool, 1},
                     {"AttractLoot", engine::AnimatorParameterKind::Bool, 1},
                     {"CastFloat", engine::AnimatorParameterKind::Bool, 1},
                     {"AttractLootDir", engine::AnimatorParameterKind::Float, 0.25f}};
    engine::AnimatorControllerLayer layer;
    layer.ikPass = ikPass;
    engine::AnimatorState idle;
    idle.name = "Idle";
    layer.stateMachine.states = {idle};
    c->layers = {layer};
    return c;
}

// `log` is declared before `world`, so it is built first and destroyed last and outlives the world
// whose messages it captures. The raw pointers stay null until Build runs, so each test calls that
// first.
class HandIKTest : public ::testing::Test {
protected:
    HandIKTest() { app::EnsureTypesRegistered(); }

    engine::CapturingLog log;
    engine::World world;
    engine::Animator* body = nullptr;
    engine::Animator* handling = nullptr;
    HandIK* ik = nullptr;

    engine::Object* Point(const char* name, engine::Vector3 at) {
        engine::Object* o = world.CreateObject(name);
        // The tilted rotation differs from identity, so a goal whose rotation was never copied
        // would fail the angle check.
        o->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, 30, 10));
        return o;
    }
    // Puts the body animator and HandIK on one object, since HandIK looks for its animator there,
    // and the handling animator on another. `_fishingSystem` stays unset on purpose, which is the
    // case of a walk without fishing.
    void Build() {
        engine::Object* character = world.CreateObject("Character");
        body = character->AddComponent<engine::Animator>();
        body->controller = Controller(true);
        ik = character->AddComponent<HandIK>();
        engine::Object* grip = world.CreateObject("Grip");
        handling = grip->AddComponent<engine::Animator>();
        handling->controller = Controller(false);
        ik->_handleFishingRodAnim = handling;
        ik->_leftHand = Point("Left", {-0.2f, 1.1f, 0.4f});
        ik->_rightHand = Point("Right", {0.3f, 1.0f, 0.5f});
        ik->_leftHandPole = Point("LeftPole", {-0.4f, 1.0f, 0});
        ik->_rightHandPole = Point("RightPole", {0.5f, 1.0f, 0});
    }
    // Counts warnings from the whole captured log, whatever their source, so an unexpected one
    // elsewhere also breaks the expected totals.
    int Warnings() const {
        int n = 0;
        for (const engine::LogLine& line : log.lines())
            n += line.level == engine::LogLevel::Warning;
        return n;
    }
};

TEST_F(HandIKTest, WithoutAFishingControllerTheHandsAreStillPlacedAndNoParameterIsSet) {
    Build();
    world.RunFrames(3, kDt);
    // The controller's defaults (all true, 0.25) stand: nothing wrote them.
    EXPECT_TRUE(handling->GetBool("CaughtLoot"));
    EXPECT_TRUE(handling->GetBool("AttractLoot"));
    EXPECT_TRUE(handling->GetBool("CastFloat"));
    // 0.25 is exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ(handling->GetFloat("AttractLootDir"), 0.25f);
    const engine::Object* right = ik->_rightHand.Get();
    // The goals are compared with the point's world pose, within small tolerances for rounding.
    EXPECT_TRUE(engine::ApproxEqual(body->GetIKPosition(AvatarIKGoal::RightHand),
                                    right->transform().position(), 1e-6f));
    EXPECT_LE(
        engine::Angle(body->GetIKRotation(AvatarIKGoal::RightHand), right->transform().rotation()),
        1e-3f);
    EXPECT_EQ(body->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(body->GetIKRotationWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_EQ(body->GetIKHintPositionWeight(AvatarIKHint::RightElbow), 1);
    // With all four points set, even the absent fishing system is not reported.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(HandIKTest, AMissingGripOrHintPointLeavesThatGoalUnweightedAndWarnsOnce) {
    Build();
    // Both points are cleared before the first frame, so these goals have never been placed. They
    // use slots 0 and 3, one hand and one elbow from opposite sides, and the other two goals must
    // keep full weight.
    ik->_leftHand.Reset();
    ik->_rightHandPole.Reset();
    world.RunFrames(10, kDt);
    EXPECT_EQ(body->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(body->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(body->GetIKHintPositionWeight(AvatarIKHint::RightElbow), 0);
    EXPECT_EQ(body->GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_EQ(body->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 1);
    // Ten frames with two missing points would give 20 warnings without the per-slot flags.
    EXPECT_EQ(Warnings(), 2) << "one for each missing point, not one per frame";
    // A point destroyed in play drops its goal the same way.
    world.Destroy(ik->_rightHand.Get());
    // The right hand had weight 1 until now, so this shows that an old weight does not linger. Its
    // slot has not warned before, so a third warning is logged after the count above was taken.
    world.RunFrames(2, kDt);
    EXPECT_EQ(body->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

}  // namespace
