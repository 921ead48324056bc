// Using things on the lakeside walk: the marker finds the first usable object in reach and in view
// of the current camera, E uses it (the telescope switches to first person, the bell rings), and
// the signpost boards turn away from whichever camera is current.
#include "tests/walk_test_rig.h"

#include "angler/interaction_handler.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/platform/key_code.h"

namespace walk_testing {
namespace {

using engine::Vector3;

class InteractionTest : public LakesideWalk {
protected:
    engine::Object* telescope = nullptr;
    engine::Object* bell = nullptr;

    void SetUp() override {
        LakesideWalk::SetUp();
        telescope = world.FindByPath("Telescope");
        bell = world.FindByPath("Bell");
        ASSERT_TRUE(telescope && bell);
    }

    bool MarkOn(const engine::Object* target) const {
        return mark->activeSelf() &&
               engine::ApproxEqual(mark->transform().position(), target->transform().position());
    }
    // How far the angler's feet are from the telescope's collider: its box's near face, 0.25 m
    // before its centre, along the jetty.
    float TelescopeReach() const {
        const Vector3 face = telescope->transform().position() + Vector3{0, 0, -0.25f};
        return face.z - Position().z;
    }
    float OffCameraForward(const engine::Object* target) const {
        const engine::Transform& camera = movement->GetCurrentCam()->transform();
        return engine::Angle(target->transform().position() - camera.position(), camera.forward());
    }
    // Walks straight up the jetty until the marker sits on the telescope.
    void WalkUpToTheTelescope() {
        Push({0, 1});
        ASSERT_TRUE(RunUntil([&] { return MarkOn(telescope); }, 15.0f)) << LogText();
    }
    void PressE() {
        world.input().TapKey(engine::KeyCode::E);
        world.RunFrames(2, kDt);
    }
};

TEST_F(InteractionTest, MarkerReachesTheTelescopeWithinTwoMetresAndEUsesIt) {
    EXPECT_FALSE(mark->activeSelf());
    Push({0, 1});
    float reachBefore = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (MarkOn(telescope)) return true;
            reachBefore = TelescopeReach();
            return false;
        },
        15.0f));
    // The frame before, it was out of reach; now it is within 2 m, one frame's walk closer.
    EXPECT_GE(reachBefore, 2.0f - 1e-3f);
    EXPECT_LT(TelescopeReach(), 2.0f);
    EXPECT_GT(TelescopeReach(), 2.0f - 0.06f);
    EXPECT_LT(OffCameraForward(telescope), InteractionSystem::kViewAngle);
    EXPECT_TRUE(interaction->showInteractionMark());
    // Turned to look along the camera's line to it.
    const Vector3 look =
        telescope->transform().position() - movement->GetCurrentCam()->transform().position();
    EXPECT_GT(engine::Dot(mark->transform().forward(), look.Normalized()), 0.9999f);
    Lift();

    PressE();
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::FPP);
    EXPECT_TRUE(firstPerson->activeInHierarchy());
    EXPECT_FALSE(bell->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(InteractionTest, TheOnScreenUseButtonIsTheEKeyForTouch) {
    WalkUpToTheTelescope();
    Lift();
    // A finger on the USE button holds E for as long as it is down.
    engine::Object* use = world.FindByPath("Canvas/UseBtn");
    ASSERT_NE(use, nullptr);
    const engine::Vector2 at = engine::LayoutOf(*use).ScreenRect().center();
    world.input().SetTouches({{1, at, {}, engine::TouchPhase::Began}});
    world.RunFrames(2, kDt);
    world.input().SetTouches({{1, at, {}, engine::TouchPhase::Ended}});
    world.RunFrames(2, kDt);
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::FPP);
    EXPECT_TRUE(firstPerson->activeInHierarchy());
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(InteractionTest, OfTwoInReachTheFirstInOverlapOrderThatIsInViewIsUsed) {
    WalkUpToTheTelescope();
    world.RunSeconds(0.1f, kDt);  // a little further, with the bell beside
    Lift();
    // Both in reach and in view: the telescope's collider was created first.
    ASSERT_LT(OffCameraForward(bell), InteractionSystem::kViewAngle);
    EXPECT_TRUE(MarkOn(telescope));

    // Orbit the follow camera 75 degrees round: the telescope leaves the view, the bell stays.
    world.input().SetAxis("Mouse X", 1);
    world.RunFrames(25, kDt);
    world.input().SetAxis("Mouse X", 0);
    world.RunFrames(2, kDt);
    ASSERT_GE(OffCameraForward(telescope), InteractionSystem::kViewAngle);
    ASSERT_LT(OffCameraForward(bell), InteractionSystem::kViewAngle);
    EXPECT_TRUE(MarkOn(bell));
    PressE();
    EXPECT_TRUE(bell->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::TPP);
}

TEST_F(InteractionTest, EWithNothingInViewDoesNothing) {
    // Nothing in reach at the start.
    PressE();
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::TPP);

    // In reach of both but looking away from both: the marker hides and E does nothing.
    WalkUpToTheTelescope();
    Lift();
    // 90 degrees to the left: the camera orbits out over the water on the right and looks
    // across the jetty, with both objects well off to its right.
    world.input().SetAxis("Mouse X", -1);
    world.RunFrames(30, kDt);
    world.input().SetAxis("Mouse X", 0);
    world.RunFrames(2, kDt);
    ASSERT_GE(OffCameraForward(telescope), InteractionSystem::kViewAngle);
    ASSERT_GE(OffCameraForward(bell), InteractionSystem::kViewAngle);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(interaction->showInteractionMark());
    PressE();
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::TPP);
    EXPECT_FALSE(bell->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(InteractionTest, BoardsFaceAwayFromTheCurrentCameraInBothModes) {
    const engine::Object* boards[] = {world.FindByPath("JettySign/Board"),
                                      world.FindByPath("HillSign/Board")};
    const auto check = [&](const char* mode) {
        const Vector3 camera = movement->GetCurrentCam()->transform().position();
        for (const engine::Object* board : boards) {
            ASSERT_NE(board, nullptr);
            const Vector3 away = (board->transform().position() - camera).Normalized();
            EXPECT_GT(engine::Dot(board->transform().forward(), away), 0.99999f)
                << mode << " " << board->Path();
        }
    };
    world.RunFrames(2, kDt);
    check("TPP");
    Click("Canvas/CameraBtn");
    world.RunFrames(2, kDt);
    ASSERT_EQ(movement->GetCurrentCam(), firstPerson);
    check("FPP");
}

// Broken content: the game goes on, with one line each.
TEST_F(InteractionTest, AUsableObjectWithoutAHandlerGetsTheMarkerAndENothing) {
    world.Destroy(telescope->GetComponent<Reelcraft::Example::InteractionHandler>());
    WalkUpToTheTelescope();
    Lift();
    PressE();
    PressE();
    EXPECT_TRUE(MarkOn(telescope));
    EXPECT_EQ(movement->_witchCamera, CharacterMovement::WitchCamera::TPP);
    EXPECT_EQ(Problems(), 1) << LogText();
}

TEST_F(InteractionTest, WithoutTheCharacterMovementNothingIsInView) {
    WalkUpToTheTelescope();
    Lift();
    world.Destroy(movement);
    world.RunFrames(2, kDt);
    // No current camera: the marker hides and E reaches nothing.
    EXPECT_FALSE(mark->activeSelf());
    PressE();
    EXPECT_FALSE(bell->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(firstPerson->activeSelf());
    EXPECT_EQ(Problems(), 1) << LogText();
}

TEST_F(InteractionTest, AMovementWithoutACharacterControllerStandsStill) {
    world.Destroy(angler->GetComponent<engine::CharacterController>());
    world.Step(kDt);
    const Vector3 start = Position();
    Push({0, 1});
    world.RunSeconds(1.0f, kDt);
    EXPECT_EQ(Position(), start);
    EXPECT_FLOAT_EQ(Walk(), 1);  // the stick still shows
    EXPECT_EQ(Problems(), 1) << LogText();
    Lift();
}

}  // namespace
}  // namespace walk_testing
