// The lakeside walk, played through the stick, the arrow-key axes and the look axes: how far and
// which way the angler walks in each camera mode, how it turns, how gravity holds it on the
// ground and takes it off the ledge, and how the two cameras follow the look.
#include "tests/walk_test_rig.h"

#include "engine/render/camera.h"

namespace walk_testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class WalkTest : public LakesideWalk {
protected:
    // Turns the follow camera by `frames` frames of "Mouse X" at `value` (3 degrees per unit per
    // frame), then lets go.
    void Look(const char* axis, float value, int frames) {
        world.input().SetAxis(axis, value);
        world.RunFrames(frames, kDt);
        world.input().SetAxis(axis, 0);
        world.RunFrames(1, kDt);
    }
    // Horizontal metres walked in `seconds`, measured once the input has settled.
    Vector3 WalkedOver(float seconds) {
        world.RunSeconds(0.2f, kDt);
        const Vector3 from = Position();
        world.RunSeconds(seconds, kDt);
        return Flat(Position() - from);
    }
};

TEST_F(WalkTest, StickAheadWalksAlongTheFollowCamerasForward) {
    Look("Mouse X", 1, 10);  // the camera's yaw becomes 30 degrees
    ASSERT_FLOAT_EQ(tpp->yaw(), 30);
    const Vector3 start = Position();
    Push({0, 1});
    world.RunSeconds(2.0f, kDt);
    // Two frames pass before the stick's axes reach the walk: 2 s at 3 m/s less about 0.1 m.
    const Vector3 walked = Flat(Position() - start);
    EXPECT_NEAR(walked.Length(), 2 * kMoveSpeed, 0.15f);
    const Vector3 cameraForward = Flat(followCamera->transform().forward()).Normalized();
    EXPECT_GT(engine::Dot(walked.Normalized(), cameraForward), 0.9999f) << walked;
    EXPECT_FLOAT_EQ(Walk(), 1);
    // It faces the way it walks.
    EXPECT_NEAR(engine::DeltaAngle(Yaw(), 30), 0, 0.5f);
    Lift();
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(WalkTest, BelowTheDeadZoneWalkIsSetButNothingMoves) {
    const Vector3 start = Position();
    const float yaw = Yaw();
    world.input().SetAxis("Horizontal", 0.09f);  // to the right: a turn would show
    world.RunSeconds(1.0f, kDt);
    EXPECT_NEAR(Walk(), 0.09f, 1e-6f);
    EXPECT_LT(Flat(Position() - start).Length(), 1e-4f);
    EXPECT_EQ(Yaw(), yaw);

    // At 0.1 the walk goes at full speed: the direction is normalised.
    world.input().SetAxis("Horizontal", 0.1f);
    const Vector3 walked = WalkedOver(1.0f);
    EXPECT_NEAR(walked.Length(), kMoveSpeed, 0.06f);
    EXPECT_GT(walked.x, 0.99f * walked.Length());
    EXPECT_NEAR(Walk(), 0.1f, 1e-6f);
}

TEST_F(WalkTest, TurnsSmoothlyTowardsTheStickButWalksThatWayAtOnce) {
    const Vector3 start = Position();
    ASSERT_FLOAT_EQ(Yaw(), 0);
    Push({1, 0});  // right of a camera at yaw 0: the target yaw is 90
    ASSERT_TRUE(RunUntil([&] { return Yaw() != 0; }, 0.5f));
    // One physics step of 0.02 s of critically damped smoothing with 5 x 0.02 s, from rest:
    // omega 20, x 0.4, e = 1 / (1 + x + 0.48x^2 + 0.235x^3) = 0.67031, and
    // 90 + (-90 - 36) e = 5.54 degrees.
    EXPECT_NEAR(Yaw(), 5.54f, 0.02f);
    // The step itself went along the target yaw, not the smoothed one.
    const Vector3 step = Flat(Position() - start);
    EXPECT_GT(step.x, 0.05f);
    EXPECT_LT(std::fabs(step.z), 1e-4f);

    float last = Yaw();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(kDt);
        EXPECT_GE(Yaw(), last) << frame;  // no overshoot on the way
        last = Yaw();
    }
    EXPECT_NEAR(Yaw(), 90, 0.5f);
    Lift();
}

TEST_F(WalkTest, AHalfTurnGoesClockwise) {
    // Straight back from a camera at yaw 0: the difference of exactly 180 degrees is taken as
    // +180, so the first step turns to +11.08 (twice the 5.54 of a quarter turn), not -11.08.
    Push({0, -1});
    ASSERT_TRUE(RunUntil([&] { return Yaw() != 0; }, 0.5f));
    EXPECT_NEAR(Yaw(), 11.08f, 0.03f);
    Lift();
}

TEST_F(WalkTest, FollowCameraDiagonalIsAsFastAsStraight) {
    world.input().SetAxis("Vertical", 1);
    const float straight = WalkedOver(1.0f).Length();
    world.input().SetAxis("Horizontal", 1);
    const float diagonal = WalkedOver(1.0f).Length();
    EXPECT_NEAR(straight, kMoveSpeed, 0.06f);
    EXPECT_NEAR(diagonal, kMoveSpeed, 0.06f);
}

TEST_F(WalkTest, CameraButtonShowsFirstPersonWhereADiagonalIsFaster) {
    ASSERT_FALSE(firstPerson->activeSelf());
    Click("Canvas/CameraBtn");
    world.Step(kDt);
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::FPP);
    EXPECT_TRUE(firstPerson->activeInHierarchy());
    EXPECT_EQ(movement->GetCurrentCam(), firstPerson);
    // Drawn over the follow camera, which stays shown.
    EXPECT_GT(firstPerson->GetComponent<engine::Camera>()->depth,
              followCamera->GetComponent<engine::Camera>()->depth);
    EXPECT_TRUE(followCamera->activeInHierarchy());

    world.input().SetAxis("Vertical", 1);
    const Vector3 straight = WalkedOver(1.0f);
    world.input().SetAxis("Horizontal", 1);
    const Vector3 diagonal = WalkedOver(1.0f);
    EXPECT_NEAR(straight.Length(), kMoveSpeed, 0.06f);
    EXPECT_NEAR(diagonal.Length() / straight.Length(), std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(Walk(), std::sqrt(2.0f), 1e-5f);  // the unnormalised length
    EXPECT_FLOAT_EQ(Yaw(), 0);                    // first person steps without turning

    Click("Canvas/CameraBtn");
    world.Step(kDt);
    EXPECT_FALSE(firstPerson->activeSelf());
}

TEST_F(WalkTest, OnTheGroundEachStepPushesDownTwoAndNothingSinks) {
    const float y = Position().y;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(kDt);
        ASSERT_EQ(movement->gravityVelocity(), (Vector3{0, -2, 0})) << frame;
        ASSERT_EQ(movement->currentGravityAccel(), 0.0f) << frame;
        ASSERT_NEAR(Position().y, y, 1e-3f) << frame;
    }
}

TEST_F(WalkTest, OffTheLedgeGravityRampsInAndTheLandingResetsIt) {
    // Straight ahead from the hill, whose north edge is a 2 m drop at z = 2.
    ASSERT_GT(Position().y, 1.9f);
    world.input().SetAxis("Vertical", 1);
    ASSERT_TRUE(RunUntil([&] { return movement->currentGravityAccel() > 0; }, 5.0f));
    // The first step off the ground: the ramp moves 3 x 0.02 = 0.06 of the way to 1, and the
    // velocity adds -9.81 x 0.06 x 0.02 to the grounded push of -2.
    EXPECT_NEAR(movement->currentGravityAccel(), 0.06f, 1e-6f);
    EXPECT_NEAR(movement->gravityVelocity().y, -2.0f - 9.81f * 0.06f * 0.02f, 1e-5f);
    EXPECT_GT(Position().z, 1.8f);

    float ramp = movement->currentGravityAccel();
    float fall = movement->gravityVelocity().y;
    int airborneFrames = 0;
    while (movement->currentGravityAccel() > 0 && airborneFrames < 300) {
        world.Step(kDt);
        ++airborneFrames;
        if (movement->currentGravityAccel() == 0) break;
        EXPECT_GE(movement->currentGravityAccel(), ramp);
        EXPECT_LE(movement->gravityVelocity().y, fall);
        ramp = movement->currentGravityAccel();
        fall = movement->gravityVelocity().y;
    }
    EXPECT_LT(airborneFrames, 300);
    EXPECT_LT(fall, -2.5f);  // it sped up on the way down
    world.input().SetAxis("Vertical", 0);
    world.RunSeconds(0.3f, kDt);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);  // landed on the flat ground below
    EXPECT_EQ(movement->gravityVelocity(), (Vector3{0, -2, 0}));
}

TEST_F(WalkTest, LookAxesTurnTheFollowCameraPerFrameAndItsPitchStops) {
    Look("Mouse X", 0.5f, 8);  // 8 frames x 0.5 x 3 degrees, per frame, not per second
    EXPECT_FLOAT_EQ(tpp->yaw(), 12);
    Look("Mouse Y", -10, 4);  // pitch 0 + 4 x 30 would be 120
    EXPECT_FLOAT_EQ(tpp->pitch(), 70);
    EXPECT_NEAR(followCamera->transform().eulerAngles().x, 70, 1e-3f);
    Look("Mouse Y", 10, 8);
    EXPECT_FLOAT_EQ(tpp->pitch(), -40);
    // It orbits 3 m from the focal point 1.5 m over the angler.
    const Vector3 focus = Position() + Vector3{0, 1.5f, 0};
    EXPECT_NEAR((followCamera->transform().position() - focus).Length(), 3, 1e-4f);
}

TEST_F(WalkTest, FirstPersonLookWithInertiaMovesAThirdOfTheWayEachFrame) {
    Click("Canvas/CameraBtn");
    world.RunFrames(2, kDt);
    auto* fpp = firstPerson->GetComponent<FPPCameraSystem>();
    ASSERT_NE(fpp, nullptr);
    // Sensitivity 2: the wanted yaw step is 2 x 1 per frame and the wanted pitch -2 x 1 a frame,
    // accumulated. Inertia 20 at 60 frames per second: a fraction of 1/3 per frame.
    world.input().SetAxis("Mouse X", 1);
    world.input().SetAxis("Mouse Y", 1);
    world.Step(kDt);  // the axes are read this frame and acted on in the next
    EXPECT_EQ(fpp->finalCameraRotation(), (Vector2{0, 0}));
    Vector2 previous = fpp->finalCameraRotation();
    float wantedPitch = 0;
    for (int frame = 0; frame < 6; ++frame) {
        const float yawBefore = Yaw();
        world.Step(kDt);
        wantedPitch -= 2;
        const Vector2 now = fpp->finalCameraRotation();
        EXPECT_NEAR(now.x, previous.x + (2 - previous.x) / 3, 1e-4f) << frame;
        EXPECT_NEAR(now.y, previous.y + (wantedPitch - previous.y) / 3, 1e-4f) << frame;
        // The character turns by this frame's yaw step; the camera pitches by the pitch.
        EXPECT_NEAR(engine::DeltaAngle(yawBefore, Yaw()), now.x, 1e-3f) << frame;
        EXPECT_NEAR(engine::DeltaAngle(0, firstPerson->transform().localEulerAngles().x), now.y,
                    1e-3f)
            << frame;
        previous = now;
    }
    world.input().SetAxis("Mouse X", 0);
    world.input().SetAxis("Mouse Y", 0);
}

TEST_F(WalkTest, HandsHoldTheRodWhileWalkingAndQuitQuits) {
    const engine::Object* leftGrip = world.FindByPath("Angler/Rod/LeftGrip");
    const engine::Object* rightGrip = world.FindByPath("Angler/Rod/RightGrip");
    ASSERT_TRUE(leftGrip && rightGrip);
    Push({0.6f, 0.8f});
    world.RunSeconds(0.5f, kDt);
    // The IK goals of the frame just run sit on the grips, at full weight.
    const engine::AnimatorIKState& ik = animator->ikState();
    const auto& left = ik.goals[static_cast<size_t>(engine::AvatarIKGoal::LeftHand)];
    const auto& right = ik.goals[static_cast<size_t>(engine::AvatarIKGoal::RightHand)];
    EXPECT_TRUE(engine::ApproxEqual(left.position, leftGrip->transform().position(), 1e-4f));
    EXPECT_TRUE(engine::ApproxEqual(right.position, rightGrip->transform().position(), 1e-4f));
    EXPECT_EQ(left.positionWeight, 1.0f);
    EXPECT_EQ(right.rotationWeight, 1.0f);
    Lift();

    EXPECT_FALSE(world.platform().quitRequested());
    Click("Canvas/QuitBtn");
    EXPECT_TRUE(world.platform().quitRequested());
    EXPECT_EQ(Problems(), 0) << LogText();
}

}  // namespace
}  // namespace walk_testing
