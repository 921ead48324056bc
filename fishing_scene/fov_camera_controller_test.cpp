// Field-of-view easing: the start-up easing, clamping, restarts, pausing and a missing camera.
#include "fishing_scene/fov_camera_controller.h"
#include "app/type_registration.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Puts the controller on the same object as a camera set to 60 degrees, since OnStart looks for
// the camera there. Starting away from 55 gives the start-up easing something to do.
class FovCameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::EnsureTypesRegistered();
        engine::Object* o = world.CreateObject("Main Camera");
        camera = o->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        fov = o->AddComponent<FovCameraController>();
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    FovCameraController* fov = nullptr;
};

TEST_F(FovCameraControllerTest, StartsEasingTo55AndArrivesExactlyWithinTheDuration) {
    // This frame runs OnStart and the first easing step, which takes the view from 60 to about
    // 59.92.
    world.Step(kDt);
    EXPECT_EQ(FovCameraController::instance.Get(), fov);
    EXPECT_LT(camera->fieldOfView, 60.0f);
    EXPECT_GT(camera->fieldOfView, 55.0f);
    world.RunFrames(59, kDt);  // one second of scaled time
    // Exact equality holds because the controller assigns the goal itself when it finishes.
    EXPECT_EQ(camera->fieldOfView, 55.0f);
    EXPECT_FALSE(fov->changingFOV());
}

TEST_F(FovCameraControllerTest, RequestsAreClampedTo10Through120) {
    // OnStart has to run before a request counts: it fills targetCamera and makes its own request
    // for 55.
    world.Step(kDt);
    struct Case {
        float requested;
        float reached;
    };
    for (const Case c : {Case{5, 10}, Case{150, 120}, Case{66, 66}}) {
        fov->SetFOVSmoothly(c.requested);
        // A one-second easing takes about 60 frames, so 61 leaves one to spare for rounding.
        world.RunFrames(61, kDt);
        EXPECT_EQ(camera->fieldOfView, c.reached) << c.requested;
    }
}

TEST_F(FovCameraControllerTest, ASecondRequestRestartsTheEasingTime) {
    world.Step(kDt);
    fov->SetFOVSmoothly(30);
    // Long enough for the view to settle on 30, so one frame towards 90 should move it 1 degree,
    // to about 31.
    world.RunFrames(30, kDt);
    const float before = camera->fieldOfView;
    fov->SetFOVSmoothly(90);
    world.Step(kDt);
    // One frame into a fresh easing moves dt / duration of the remaining distance, not more.
    EXPECT_NEAR(camera->fieldOfView, before + (90.0f - before) * kDt, 1e-3f);
    world.RunFrames(59, kDt);
    EXPECT_EQ(camera->fieldOfView, 90.0f);
}

TEST_F(FovCameraControllerTest, PausedTimeFreezesTheEasing) {
    world.Step(kDt);
    const float before = camera->fieldOfView;
    // A time scale of 0 makes deltaTime 0, and OnUpdate then returns before touching the view,
    // leaving the easing pending.
    world.time().timeScale = 0;
    world.RunFrames(120, kDt);
    EXPECT_EQ(camera->fieldOfView, before);
    EXPECT_TRUE(fov->changingFOV());
    world.time().timeScale = 1;
}

TEST(FovCameraControllerWithoutCamera, IgnoresRequests) {
    engine::World world;
    auto* fov = world.CreateObject("Not a camera")->AddComponent<FovCameraController>();
    // OnStart finds no camera here, so its own request for 55 is dropped just like the one for 45
    // below.
    world.Step(kDt);
    fov->SetFOVSmoothly(45);
    world.RunFrames(10, kDt);
    EXPECT_FALSE(fov->changingFOV());
}

}  // namespace
