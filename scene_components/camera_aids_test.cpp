// The follow, chase, switching and look-at aids on hand-built objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "scene_components/camera_controller.h"
#include "scene_components/camera_index_change.h"
#include "scene_components/look_at_aids.h"
#include "scene_components/smooth_follow_camera.h"

namespace {

constexpr float kDt = 1.0f / 64.0f;

float Near180(float degrees) {  // an Euler angle read back in [0, 360), as -180..180
    return degrees > 180 ? degrees - 360 : degrees;
}
bool Finite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class CameraAidsTest : public ::testing::Test {
protected:
    CameraAidsTest() { app::EnsureTypesRegistered(); }
    engine::CapturingLog log;
    engine::World world;

    engine::Object* Make(const char* name, engine::Vector3 position = {0, 0, 0}) {
        engine::Object* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : log.lines()) count += line.text == text;
        return count;
    }
};

// Frames of one physics step each, so every frame eases by followSpeed x 0.02.
TEST_F(CameraAidsTest, CameraControllerFollowsInTheTargetsFrameOrInWorldAxes) {
    struct Case {
        bool useRotation;
        engine::Vector3 goal;  // the offset (1, 2, -5) once the target has turned 90 degrees
    };
    // Turned 90 degrees, the target's forward is +x and its right is -z.
    for (const Case c : {Case{true, {-5, 2, -1}}, Case{false, {1, 2, -5}}}) {
        SCOPED_TRACE(c.useRotation);
        world.time().fixedDeltaTime = 0.02f;
        engine::Object* boat = Make("Boat");
        auto* follow = Make("FollowCam")->AddComponent<CameraController>();
        follow->target = boat;
        follow->followPosition = {1, 2, -5};
        follow->useRotation = c.useRotation;
        world.Step(0.02f);
        engine::Transform& cam = follow->transform();
        EXPECT_EQ(CameraController::Static.Get(), follow);
        EXPECT_NEAR((cam.position() - engine::Vector3{1, 2, -5}).Length(), 0, 1e-4f);

        boat->transform().SetEulerAngles({0, 90, 0});
        world.Step(0.02f);
        // One step of 0.02 s at speed 5 covers a tenth of the way.
        const engine::Vector3 oneStep =
            engine::Vector3{1, 2, -5} + 0.1f * (c.goal - engine::Vector3{1, 2, -5});
        EXPECT_NEAR((cam.position() - oneStep).Length(), 0, 1e-4f);
        world.RunFrames(200, 0.02f);
        EXPECT_NEAR((cam.position() - c.goal).Length(), 0, 1e-3f);
        // It looks at the target (no look offset).
        EXPECT_NEAR(engine::Dot(cam.forward(), (-c.goal).Normalized()), 1, 1e-4f);
        world.Destroy(boat);
        world.Destroy(&follow->object());
        world.Step(0.02f);
    }
}

TEST_F(CameraAidsTest, CameraControllerTiltsByAFixedShareOfItsSpeedWhateverTheStep) {
    for (const float fixed : {0.01f, 0.04f}) {
        SCOPED_TRACE(fixed);
        world.time().fixedDeltaTime = fixed;
        engine::Object* boat = Make("Boat", {0, 0, 10});
        boat->transform().SetEulerAngles({0, 0, 30});  // heeled over
        auto* follow = Make("FollowCam")->AddComponent<CameraController>();
        follow->target = boat;
        follow->useRotation = false;  // offsets in world axes: the heel moves no goal
        follow->followPosition = {0, 0, -5};
        follow->lookAtOffset = {0, 1, 0};
        follow->tiltWithSlopes = true;
        follow->followSpeed = 4;
        world.Step(fixed);  // its start places it at the goal, then one step blends
        const engine::Quaternion goal =
            engine::Quaternion::LookRotation(engine::Vector3{0, 1, 5}, boat->transform().up());
        // One step blends 4 x 0.05 = 0.2 of the way from the identity it started at.
        EXPECT_NEAR(engine::Angle(follow->transform().rotation(), goal),
                    0.8f * engine::Angle(engine::Quaternion::Identity(), goal), 1e-2f);
        world.Destroy(boat);
        world.Destroy(&follow->object());
        world.Step(fixed);
    }
}

TEST_F(CameraAidsTest, SetMiningPositionSnapsToTheFollowPositionWithZeroAngles) {
    engine::Object* boat = Make("Boat", {3, 0, 4});
    boat->transform().SetEulerAngles({0, 180, 0});
    auto* follow = Make("FollowCam")->AddComponent<CameraController>();
    follow->target = boat;
    follow->followPosition = {0, 3, -6};
    follow->followSpeed = 0.5f;
    world.Step(kDt);
    follow->transform().SetPosition({40, 40, 40});
    follow->SetMiningPosition();
    // Behind a boat that faces -z is +z.
    EXPECT_NEAR((follow->transform().position() - engine::Vector3{3, 3, 10}).Length(), 0, 1e-4f);
    EXPECT_EQ(follow->transform().rotation(), engine::Quaternion::Identity());
}

TEST_F(CameraAidsTest, SmoothFollowCameraDampsHeightAndTurnsTheShortWay) {
    engine::Object* boat = Make("Boat", {0, 1, 0});
    auto* chase = Make("ChaseCam")->AddComponent<SmoothFollowCamera>();
    chase->target = boat;
    chase->distance = 12;
    chase->height = 4;
    chase->heightDamping = 2;
    chase->rotationDamping = 1.5f;
    world.Step(kDt);
    // From height 0 towards 1 + 4 by 2/64 of the way; 12 m behind along the yaw of 0.
    engine::Vector3 cam = chase->transform().position();
    EXPECT_NEAR(cam.y, 5 * 2 * kDt, 1e-5f);
    EXPECT_NEAR(cam.z, -12, 1e-4f);
    EXPECT_NEAR(cam.x, 0, 1e-4f);

    // From 0 to 350 is 10 degrees to the left, and from there to 10 is 20 to the right.
    boat->transform().SetEulerAngles({0, 350, 0});
    for (int frame = 0; frame < 64 * 10; ++frame) {
        world.Step(kDt);
        const float yaw = Near180(chase->transform().eulerAngles().y);
        ASSERT_TRUE(yaw <= 1e-3f && yaw >= -10 - 1e-3f) << frame << ": " << yaw;
    }
    EXPECT_NEAR(Near180(chase->transform().eulerAngles().y), -10, 0.01f);
    boat->transform().SetEulerAngles({0, 10, 0});
    float previous = -10;
    for (int frame = 0; frame < 64 * 10; ++frame) {
        world.Step(kDt);
        const float yaw = Near180(chase->transform().eulerAngles().y);
        EXPECT_GE(yaw, previous - 1e-3f) << "through 0, never back through 180";
        EXPECT_LE(yaw, 10 + 1e-3f);
        previous = yaw;
    }
    EXPECT_NEAR(previous, 10, 0.01f);
    cam = chase->transform().position();
    EXPECT_NEAR(cam.y, 5, 1e-3f);
    EXPECT_NEAR(engine::Distance({cam.x, 0, cam.z}, {0, 0, 0}), 12, 1e-3f);
}

// A target that was never set, or one destroyed since, leaves each aid where it is.
TEST_F(CameraAidsTest, WithoutATargetNoAidMoves) {
    const engine::Vector3 place{7, 3, -2};
    const engine::Quaternion turn = engine::Quaternion::Euler(10, 20, 0);
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        engine::Object* boat = Make("Boat", {30, 0, 30});
        std::vector<engine::Object*> aids;
        const auto add = [&](auto* aid) {
            aid->target = destroyed ? boat : nullptr;
            aids.push_back(&aid->object());
        };
        add(Make("Follow")->AddComponent<CameraController>());
        add(Make("Chase")->AddComponent<SmoothFollowCamera>());
        add(Make("Lamp")->AddComponent<SmoothLookAt>());
        auto* head = Make("Head")->AddComponent<CustomLookAt>();
        head->yMin = -40;
        head->yMax = 40;
        add(head);
        for (engine::Object* aid : aids) aid->transform().SetPositionAndRotation(place, turn);
        if (destroyed) {
            world.Step(kDt);
            for (engine::Object* aid : aids) aid->transform().SetPositionAndRotation(place, turn);
            world.Destroy(boat);
        }
        world.RunFrames(30, kDt);
        for (engine::Object* aid : aids) {
            EXPECT_EQ(aid->transform().position(), place) << aid->name();
            EXPECT_EQ(aid->transform().rotation(), turn) << aid->name();
        }
    }
}

TEST_F(CameraAidsTest, CameraIndexChangeCyclesOneActiveCameraAtATime) {
    auto* switcher = Make("Switcher")->AddComponent<CameraIndexChange>();
    const char* names[] = {"Follow", "Chase", "Overview"};
    for (const char* name : names)
        switcher->cameras.push_back(Make(name)->AddComponent<engine::Camera>());
    const auto active = [&] {
        std::string on;
        for (const auto& camera : switcher->cameras)
            if (camera->object().activeSelf()) on += camera->object().name();
        return on;
    };
    world.Step(kDt);
    EXPECT_EQ(active(), "Follow");
    EXPECT_EQ(Logged("Camera with name: Follow, is now enabled"), 1);
    for (const char* expected : {"Chase", "Overview", "Follow"}) {
        world.input().TapKey(engine::KeyCode::C);
        world.Step(kDt);
        world.Step(kDt);  // a tap is one press
        EXPECT_EQ(active(), expected);
    }
    EXPECT_EQ(switcher->currentCameraIndex, 0);
    EXPECT_EQ(Logged("C button has been pressed. Switching to the next camera"), 3);
    EXPECT_EQ(Logged("Camera with name: Chase, is now enabled"), 1);
    EXPECT_EQ(Logged("Camera with name: Overview, is now enabled"), 1);
    EXPECT_EQ(Logged("Camera with name: Follow, is now enabled"), 2);
}

TEST_F(CameraAidsTest, CameraIndexChangeWithOneCameraReactivatesItAndWithNoneDoesNothing) {
    struct EnableCount : engine::Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    auto* switcher = Make("Switcher")->AddComponent<CameraIndexChange>();
    engine::Object* solo = Make("Solo");
    switcher->cameras.push_back(solo->AddComponent<engine::Camera>());
    auto* count = solo->AddComponent<EnableCount>();
    world.Step(kDt);
    switcher->changeCamera();
    EXPECT_TRUE(solo->activeSelf());
    EXPECT_EQ(count->enables, 2) << "switched off and on again";
    EXPECT_EQ(Logged("Camera with name: Solo, is now enabled"), 2);

    auto* none = Make("None")->AddComponent<CameraIndexChange>();
    world.Step(kDt);
    const size_t lines = log.lines().size();
    none->changeCamera();
    EXPECT_EQ(none->currentCameraIndex, 0);
    EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(CameraAidsTest, SmoothLookAtTurnsByTenTimesTheFrameTime) {
    engine::Object* boat = Make("Boat", {10, 0, 0});
    auto* lamp = Make("Lamp")->AddComponent<SmoothLookAt>();
    lamp->target = boat;
    world.Step(kDt);
    // 10/64 of the quarter turn towards +x.
    EXPECT_NEAR(lamp->transform().eulerAngles().y, 90 * 10 * kDt, 0.05f);
    world.RunFrames(128, kDt);
    EXPECT_NEAR(engine::Dot(lamp->transform().forward(), engine::Vector3::Right()), 1, 1e-4f);
}

TEST_F(CameraAidsTest, CustomLookAtKeepsPitchAndYawWithinTheirLimits) {
    struct Case {
        const char* what;
        engine::Vector3 target;  // from a head at the origin looking along +z
        float pitch, yaw;        // where the head comes to rest
    };
    // Looking up is a negative pitch; 70 degrees round to the right is beyond the yaw limit.
    const Case cases[] = {
        {"straight above", {0, 10, 0}, -15, 0},
        {"far round", {10 * std::sin(1.2217f), 0, 10 * std::cos(1.2217f)}, 0, 40},
        {"within", {std::sin(0.3491f), 0, std::cos(0.3491f)}, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object* spot = Make("Target", c.target);
        auto* head = Make("Head")->AddComponent<CustomLookAt>();
        head->target = spot;
        head->speed = 3;
        head->xMin = -15;
        head->xMax = 25;
        head->yMin = -35;
        head->yMax = 40;
        world.RunFrames(64 * 5, kDt);
        const engine::Vector3 euler = head->transform().eulerAngles();
        EXPECT_NEAR(Near180(euler.x), c.pitch, 0.05f);
        EXPECT_NEAR(Near180(euler.y), c.yaw, 0.05f);
        world.Destroy(spot);
        world.Destroy(&head->object());
    }
}

// A target straight behind asks for a half turn, whose w is 0: that frame is skipped and the head
// keeps the turn it had.
TEST_F(CameraAidsTest, CustomLookAtSkipsAHalfTurnInsteadOfDividingByZero) {
    engine::Object* spot = Make("Target", {8, 0, 0.5f});  // far round to the right
    auto* head = Make("Head")->AddComponent<CustomLookAt>();
    head->target = spot;
    head->xMin = -20;
    head->xMax = 20;
    head->yMin = -40;
    head->yMax = 40;
    world.RunFrames(64 * 4, kDt);
    EXPECT_NEAR(Near180(head->transform().eulerAngles().y), 40, 0.05f);
    spot->transform().SetPosition({0, 0, -8});
    for (int frame = 0; frame < 64; ++frame) {
        world.Step(kDt);
        ASSERT_TRUE(Finite(head->transform().rotation())) << frame;
    }
    EXPECT_NEAR(Near180(head->transform().eulerAngles().y), 40, 0.05f);
}

}  // namespace
