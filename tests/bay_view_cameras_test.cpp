// The map screen's bay view: a boat circling a lighthouse, three cameras taken in turn with the
// key C or the View button, the follow camera's Reset view, and the lamp that turns to the boat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "tests/menu_test_rig.h"

namespace {

using menu_testing::kDt;

constexpr const char* kFollow = "BayView/Follow Camera";
constexpr const char* kChase = "BayView/Chase Camera";
constexpr const char* kOverview = "BayView/Overview Camera";

float Near180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

class BayViewTest : public menu_testing::MenuTest {
protected:
    engine::Transform* boat = nullptr;

    void Open() {
        ASSERT_NO_FATAL_FAILURE(Load("EnvSelection"));
        boat = &Find("BayView/Boat")->transform();
        Step();  // the scene's first frame starts the switcher
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : log.lines()) count += line.text == text;
        return count;
    }
    std::string ActiveCamera() const {
        std::string on;
        for (const char* camera : {kFollow, kChase, kOverview})
            if (Shown(camera)) on += Find(camera)->name();
        return on;
    }
    void PressC() {
        world->input().TapKey(engine::KeyCode::C);
        Step(2);
    }
};

TEST_F(BayViewTest, CTheKeyAndTheViewButtonCycleTheThreeCamerasInTurn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ActiveCamera(), "Follow Camera");
    EXPECT_EQ(Logged("Camera with name: Follow Camera, is now enabled"), 1);
    PressC();
    EXPECT_EQ(ActiveCamera(), "Chase Camera");
    Click("BayViewCanvas/ViewBtn");
    EXPECT_EQ(ActiveCamera(), "Overview Camera");
    PressC();
    EXPECT_EQ(ActiveCamera(), "Follow Camera");
    EXPECT_EQ(Logged("C button has been pressed. Switching to the next camera"), 3);
    EXPECT_EQ(Logged("Camera with name: Chase Camera, is now enabled"), 1);
    EXPECT_EQ(Logged("Camera with name: Overview Camera, is now enabled"), 1);
    EXPECT_EQ(Logged("Camera with name: Follow Camera, is now enabled"), 2);
    EXPECT_EQ(Problems(), "");
}

// The boat turns 20 degrees a second: after 9 s it heads the other way, and the camera that keeps
// 7 m behind it in its own frame has swung round to the other side.
TEST_F(BayViewTest, TheFollowCameraSwingsRoundBehindTheTurningBoat) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const engine::Transform& cam = Find(kFollow)->transform();
    const engine::Vector3 before = cam.position() - boat->position();
    EXPECT_LT(engine::Dot(before, boat->forward()), -6.5f);
    RunSeconds(9);
    const engine::Vector3 after = cam.position() - boat->position();
    EXPECT_LT(engine::Dot(after, boat->forward()), -6.0f) << "still behind";
    const engine::Vector3 flatBefore{before.x, 0, before.z}, flatAfter{after.x, 0, after.z};
    EXPECT_LT(engine::Dot(flatBefore.Normalized(), flatAfter.Normalized()), -0.95f)
        << "on the other side";
}

// The boat starts at yaw 300, so it passes yaw 350 at 2.5 s and yaw 10 at 3.5 s; the chase
// camera trails it through 0, never back round through 180.
TEST_F(BayViewTest, TheChaseCameraTurnsTheShortWayFrom350To10) {
    ASSERT_NO_FATAL_FAILURE(Open());
    PressC();
    const engine::Transform& cam = Find(kChase)->transform();
    RunSeconds(2);
    float previous = cam.eulerAngles().y;
    bool passed350 = false, passed10 = false;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        const float yaw = cam.eulerAngles().y;
        const float turn = Near180(yaw - previous);
        EXPECT_GE(turn, 0) << frame;
        EXPECT_LT(turn, 1) << frame;
        passed350 |= yaw > 349 && yaw < 351;
        passed10 |= passed350 && yaw > 9 && yaw < 11;
        previous = yaw;
    }
    EXPECT_TRUE(passed350 && passed10);
}

// The lamp turns by ten times the frame time towards a boat that circles it at 20 degrees a
// second, so it trails it by about 2 degrees.
TEST_F(BayViewTest, TheLighthouseLampEndsFacingTheBoat) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const engine::Transform& lamp = Find("BayView/Lighthouse/Lamp")->transform();
    RunSeconds(6);
    const engine::Vector3 toBoat = (boat->position() - lamp.position()).Normalized();
    const float off = std::acos(std::fmin(1.0f, engine::Dot(lamp.forward(), toBoat))) * 57.29578f;
    EXPECT_LT(off, 3.0f);
}

TEST_F(BayViewTest, ResetViewSnapsTheFollowCameraToItsFollowPositionWithZeroAngles) {
    ASSERT_NO_FATAL_FAILURE(Open());
    RunSeconds(3);
    Click("BayViewCanvas/ResetViewBtn");
    const engine::Transform& cam = Find(kFollow)->transform();
    // The follow camera keeps 2.5 m above and 7 m behind the boat, in the boat's frame.
    const engine::Vector3 expected = boat->position() - 7 * boat->forward() + 2.5f * boat->up();
    EXPECT_NEAR((cam.position() - expected).Length(), 0, 1e-3f);
    EXPECT_EQ(cam.rotation(), engine::Quaternion::Identity());
}

}  // namespace
