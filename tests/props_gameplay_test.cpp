// The props around a catch in 08_GamePlay, played through the cast and reel buttons and clicks:
// the reel turning with the rod-handling states and the automatic pull, the lure on the rod, the
// hand goals and the fishing state they show, the two cameras' turns, the swinging sign, the
// dangling spare lure and the pause dialog's quit.
#include <cmath>

#include "angler/hand_ik.h"
#include "engine/animation/animator.h"
#include "engine/render/line_renderer.h"
#include "fishing_scene/camera_look_at_fish.h"
#include "fishing_scene/camera_look_at_target.h"
#include "tests/gameplay_test_rig.h"

namespace gameplay_testing {
namespace {

using engine::Vector3;
using Reelcraft::Example::HandIK;

// The reel spins at 100 degrees per second of scaled time: this much per 60 Hz frame.
constexpr float kReelStep = 100.0f * kDt;

class PropsGameplay : public GameplayLevel {
protected:
    engine::Object* reel = nullptr;
    engine::Animator* handling = nullptr;  // the rod-handling animator on the grip
    engine::Animator* body = nullptr;      // the angler's own
    Vector3 lastUp;

    void SetUp() override {
        Load(kSeed);
        reel = Find("Angler/Rod/Reel");
        engine::Object* grip = Find("Angler/Rod/Grip");
        ASSERT_TRUE(reel && grip);
        handling = grip->GetComponent<engine::Animator>();
        body = Find("Angler")->GetComponent<engine::Animator>();
        ASSERT_TRUE(handling && body);
        lastUp = ReelUp();
    }

    Vector3 ReelUp() const { return reel->transform().rotation() * Vector3::Up(); }
    // The signed turn of the reel about its own X axis since the last call: its Euler X is no
    // measure, as the reel sits at Z 90.
    float Turn() {
        const Vector3 up = ReelUp();
        const Vector3 axis = reel->transform().rotation() * Vector3::Right();
        const float turn = engine::SignedAngle(lastUp, up, axis);
        lastUp = up;
        return turn;
    }
    void Frame() { world.Step(kDt); }
    bool LureShown() const { return Shown("Angler/Rod/Tip/Lure"); }
    std::string HandlingState() { return handling->currentStateName(); }
};

TEST_F(PropsGameplay, ReelTurnsBackwardsWhileCastingForwardsWhileReelingAndStopsOtherwise) {
    for (int i = 0; i < 10; ++i) {
        Frame();
        ASSERT_NEAR(Turn(), 0, 1e-4f) << "idle at frame " << i;
    }
    EXPECT_TRUE(LureShown());

    // Charging casts nothing yet; the release starts the 0.3 s launch delay: the cast state.
    world.input().SetButton("Fire1", true);
    world.RunSeconds(0.5f, kDt);
    Turn();
    EXPECT_EQ(HandlingState(), "Idle");
    world.input().SetButton("Fire1", false);
    int castFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float turn = Turn();
        if (HandlingState() == "Cast") {
            ++castFrames;
            ASSERT_NEAR(turn, -kReelStep, 1e-3f) << "cast frame " << castFrames;
            EXPECT_FALSE(LureShown()) << "the lure has left the rod";
        } else if (castFrames > 0) {
            ASSERT_NEAR(turn, 0, 1e-4f) << "after the cast state";
        }
    }
    // The state lasts as long as the launch delay: 0.3 s, 18 frames.
    EXPECT_NEAR(castFrames, 18, 1);
    EXPECT_TRUE(LureShown()) << "back in the idle state";
    ASSERT_NE(Float(), nullptr);

    // Reeling: forwards, every frame the button is held.
    world.input().SetButton("Fire2", true);
    Frame();
    Turn();
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(HandlingState(), "ReelIn");
        ASSERT_NEAR(Turn(), kReelStep, 1e-3f) << "reel-in frame " << i;
    }
    world.input().SetButton("Fire2", false);
    Frame();
    Frame();
    Turn();
    for (int i = 0; i < 10; ++i) {
        Frame();
        ASSERT_NEAR(Turn(), 0, 1e-4f) << "both let go";
    }

    // Reel the empty float all the way in, keep holding, and cast: from the reel-in state the cast
    // state turns the reel backwards until it is left, then the held reel turns it forwards.
    world.input().SetButton("Fire2", true);
    ASSERT_TRUE(RunUntil([&] { return Float() == nullptr && !system->_castFloat; }, 20));
    world.RunSeconds(0.5f, kDt);
    ASSERT_EQ(HandlingState(), "ReelIn");
    world.input().SetButton("Fire1", true);
    world.RunSeconds(0.3f, kDt);
    world.input().SetButton("Fire1", false);
    Turn();
    bool sawCast = false, backToReel = false;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float turn = Turn();
        if (HandlingState() == "Cast") {
            sawCast = true;
            ASSERT_NEAR(turn, -kReelStep, 1e-3f) << "cast after reel-in, frame " << i;
        } else if (sawCast && HandlingState() == "ReelIn") {
            backToReel = true;
        }
    }
    EXPECT_TRUE(sawCast);
    EXPECT_TRUE(backToReel);
    world.input().SetButton("Fire2", false);
}

TEST_F(PropsGameplay, HandsHoldTheRodAndShowTheControllerStateThroughAWholeCatch) {
    const engine::Object* leftGrip = Find("Angler/Rod/Reel/LeftHandGrip");
    const engine::Object* rightGrip = Find("Angler/Rod/Grip/RightHandGrip");
    const engine::Object* leftPole = Find("Angler/LeftElbowHint");
    const engine::Object* rightPole = Find("Angler/RightElbowHint");
    ASSERT_TRUE(leftGrip && rightGrip && leftPole && rightPole);

    int frames = 0, pullFrames = 0;
    bool pulled = false;
    const engine::Object* angler = Find("Angler");
    const auto check = [&] {
        // The landed fish's presentation hides the angler rig, and with it the hands and reel.
        if (!angler->activeInHierarchy()) return;
        ++frames;
        EXPECT_EQ(handling->GetBool("CaughtLoot"), system->_advanced._caughtLoot) << frames;
        EXPECT_EQ(handling->GetBool("AttractLoot"), system->_attractInput) << frames;
        EXPECT_EQ(handling->GetBool("CastFloat"), system->_castFloat) << frames;
        using engine::AvatarIKGoal;
        using engine::AvatarIKHint;
        // The pass runs before the reel turns in the frame: the left hand's rotation trails the
        // reel by at most one frame's turn; positions sit on the spin axis.
        for (const auto& [goal, grip] : {std::pair{AvatarIKGoal::LeftHand, leftGrip},
                                         std::pair{AvatarIKGoal::RightHand, rightGrip}}) {
            EXPECT_TRUE(
                engine::ApproxEqual(body->GetIKPosition(goal), grip->transform().position(), 1e-4f))
                << frames;
            EXPECT_LE(engine::Angle(body->GetIKRotation(goal), grip->transform().rotation()),
                      kReelStep + 0.01f)
                << frames;
            EXPECT_EQ(body->GetIKPositionWeight(goal), 1);
            EXPECT_EQ(body->GetIKRotationWeight(goal), 1);
        }
        EXPECT_TRUE(engine::ApproxEqual(body->GetIKHintPosition(AvatarIKHint::LeftElbow),
                                        leftPole->transform().position(), 1e-4f));
        EXPECT_TRUE(engine::ApproxEqual(body->GetIKHintPosition(AvatarIKHint::RightElbow),
                                        rightPole->transform().position(), 1e-4f));
        EXPECT_EQ(body->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 1);
        EXPECT_EQ(body->GetIKHintPositionWeight(AvatarIKHint::RightElbow), 1);
        // The automatic pull turns the reel backwards in every frame, whatever the states do.
        const float turn = Turn();
        if (sequencer->FishHealth <= sequencer->FishHealthWhenAutoPull) {
            if (pulled) {
                ++pullFrames;
                EXPECT_NEAR(turn, -kReelStep, 1e-3f) << "pull frame " << pullFrames;
            }
            pulled = true;
        }
    };

    world.input().SetButton("Fire1", true);
    for (int i = 0; i < 60; ++i) {
        Frame();
        check();
    }
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil(
        [&] {
            check();
            return system->_advanced._caughtLoot;
        },
        60));
    ASSERT_TRUE(ReelInTheGreen(
        [&] {
            check();
            return Shown("Presentation/CsCam");
        },
        120))
        << LogText();
    EXPECT_GT(pullFrames, 10);
    if (HasFailure()) return;

    // With no loot on, the reel direction keeps the value it last had.
    const float last = handling->GetFloat("AttractLootDir");
    world.RunSeconds(0.5f, kDt);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_EQ(handling->GetFloat("AttractLootDir"), last);
}

TEST_F(PropsGameplay, ReelDirectionReadsWhereTheFloatIsFromTheAngler) {
    // By the design's hand: (angle + 60) / 120 clamped, times 2, minus 1.
    const std::pair<float, float> table[] = {{-90, -1},  {-60, -1}, {-30, -0.5f}, {0, 0},
                                             {30, 0.5f}, {60, 1},   {120, 1}};
    for (const auto& [angle, want] : table)
        EXPECT_NEAR(HandIK::CalculateAttractDir(angle), want, 1e-6f) << angle;

    Cast();
    WaitForBite(60);
    engine::Object* angler = Find("Angler");
    const engine::Transform& t = angler->transform();
    // Float to the angler's right, straight ahead and to its left, 8 m out, held there for a
    // frame of the fight.
    const std::pair<Vector3, float> places[] = {
        {t.right() * 8, -1}, {t.forward() * 8, 0}, {-t.right() * 8, 1}};
    for (const auto& [offset, want] : places) {
        Float()->transform().SetPosition(t.position() + offset + Vector3{0, 0.1f, 0});
        world.input().SetButton("Fire2", false);
        Frame();
        EXPECT_NEAR(handling->GetFloat("AttractLootDir"), want, 0.05f)
            << offset.x << ", " << offset.z;
    }
}

TEST_F(PropsGameplay, FishingCameraTurnsOnlyAfterTheFirstBiteCheckAndWithinItsLimits) {
    engine::Object* camera = Find("Main Camera");
    const CameraLookAtTarget* look = camera->GetComponent<CameraLookAtTarget>();
    ASSERT_NE(look, nullptr);
    const engine::Quaternion start = camera->transform().rotation();
    const auto yaw = [&] {
        float y = camera->transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    };
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    world.input().SetButton("Fire1", false);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (system->hasCaught) return true;
            EXPECT_LE(engine::Angle(camera->transform().rotation(), start), 1e-3f)
                << "turned before the first bite check";
            return false;
        },
        20));
    // Eases towards the negated bearing of the spot, (0, 15) seen from (1.2, 0.6):
    // -atan2(-1.2, 14.4) = 4.76 degrees, from the authored 0.
    world.RunSeconds(3.0f, kDt);
    EXPECT_NEAR(yaw(), 4.764f, 0.05f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 10, 1e-3f) << "the pitch is kept";
    EXPECT_GE(look->yRotation(), -45);
    EXPECT_LE(look->yRotation(), 45);
}

TEST_F(PropsGameplay, PresentationCameraFollowsTheShownFishLevelAndWithinLimits) {
    Cast();
    WaitForBite(60);
    ASSERT_TRUE(ReelInTheGreen([&] { return Shown("Presentation/CsCam"); }, 120)) << LogText();
    engine::Object* cs = Find("Presentation/CsCam");
    const CameraLookAtFish* look = cs->GetComponent<CameraLookAtFish>();
    ASSERT_NE(look, nullptr);
    float firstYaw = 0;
    for (int i = 0; i < 60 && cs->activeInHierarchy(); ++i) {
        Frame();
        const Vector3 e = cs->transform().eulerAngles();
        float y = e.y > 180 ? e.y - 360 : e.y;
        if (i == 0) firstYaw = y;
        EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 1e-3f);
        EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 1e-3f);
        EXPECT_GE(y, -45);
        EXPECT_LE(y, 45);
    }
    ASSERT_NE(look->followed(), nullptr);
    EXPECT_EQ(look->followed()->tag(), "Fish");
    EXPECT_TRUE(look->followed()->activeInHierarchy()) << "the fish on show";
    // The fish hangs straight ahead of the camera along +Z: from -4 the yaw eases towards 0.
    const Vector3 e = cs->transform().eulerAngles();
    EXPECT_LT(std::fabs(e.y > 180 ? e.y - 360 : e.y), std::fabs(firstYaw) + 1e-3f);
}

TEST_F(PropsGameplay, SignSwingsFromMinusToPlusFortyFiveAndBackInNinetySeconds) {
    engine::Object* sign = Find("JettyProps/JettySign");
    ASSERT_NE(sign, nullptr);
    const auto z = [&] {
        const float v = sign->transform().localEulerAngles().z;
        return v > 180 ? v - 360 : v;
    };
    // Set each physics step from the frame's time: within two 60 Hz frames of swing (2 degrees a
    // second) of the time's value.
    const std::pair<double, float> marks[] = {{0, -45}, {45, 45}, {90, -45}};
    for (const auto& [seconds, want] : marks) {
        ASSERT_TRUE(RunUntil([&] { return world.time().time >= seconds; }, 100));
        // The first frame of 1/60 s holds no 0.02 s physics step; the second does.
        Frame();
        Frame();
        EXPECT_NEAR(z(), want, 0.1f) << seconds << " s";
        const Vector3 e = sign->transform().localEulerAngles();
        EXPECT_NEAR(e.x, 72.19f, 0.05f);
    }
}

TEST_F(PropsGameplay, SpareLureStaysOnItsLineAndTheLineFollowsIt) {
    engine::Object* rod = Find("JettyProps/SpareRod");
    engine::Object* tip = Find("JettyProps/SpareRod/Tip");
    engine::Object* lure = Find("JettyProps/SpareLure");
    ASSERT_TRUE(rod && tip && lure);
    const engine::LineRenderer* line = rod->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // 5 m of rope, plus at most one frame's pull of the rest (0.5 per second).
    for (int i = 0; i < 300; ++i) {
        Frame();
        const float d = engine::Distance(tip->transform().position(), lure->transform().position());
        ASSERT_LE(d, 5.0f + 0.5f * kDt * 5.0f) << i;
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_TRUE(engine::ApproxEqual(line->GetPosition(0), tip->transform().position(), 1e-4f));
        EXPECT_TRUE(engine::ApproxEqual(line->GetPosition(1), lure->transform().position(), 1e-4f));
    }
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(PropsGameplay, QuitGameInThePauseDialogQuits) {
    world.RunSeconds(0.5f, kDt);
    Click("Canvas/hud/PauseBtn");
    world.Step(kDt);
    ASSERT_TRUE(DialogShown(kPauseDialog));
    EXPECT_FALSE(world.platform().quitRequested());
    Click("DialogCanvas/Dialogs/Pause/QuitGame");
    EXPECT_TRUE(world.platform().quitRequested());
}

}  // namespace
}  // namespace gameplay_testing
