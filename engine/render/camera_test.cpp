// Main camera selection and the world, viewport and screen mappings.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* Make(const char* name, bool tagged) {
        Object* o = world.CreateObject(name);
        if (tagged) o->SetTag("MainCamera");
        return o->AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Make("Untagged", false);
    Camera* disabled = Make("Disabled", true);
    disabled->SetEnabled(false);
    Camera* hidden = Make("Hidden", true);
    hidden->object().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);

    Camera* first = Make("First", true);
    Camera* second = Make("Second", true);
    EXPECT_EQ(Camera::Main(world), first);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), disabled) << "creation order decides";
    world.Destroy(&disabled->object());
    EXPECT_EQ(Camera::Main(world), first) << "a destroyed camera is gone at once";
    first->object().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(world), second);
}

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
    Camera* camera = Make("Cam", true);
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetRotation(Quaternion::Euler(10, 90, 0));
    const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10;
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(ahead), Vector3(640, 360, 10), 1e-3f));

    // At the top edge of a 60-degree view, and a quarter across on the right side.
    const float half = 10 * std::tan(30 * kDeg2Rad);
    const Vector3 top = camera->transform().TransformPoint({0, half, 10});
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(top), Vector3(640, 720, 10), 1e-2f));
    world.platform().screenWidth = 800;
    world.platform().screenHeight = 400;
    const Vector3 right = camera->transform().TransformPoint({half, 0, 10});
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(right), Vector3(600, 200, 10), 1e-2f))
        << "at aspect 2, half the height to the right is a quarter of the width";
}

TEST_F(CameraTest, ScreenPointsMapBackToWorldAndRays) {
    Camera* camera = Make("Cam", true);
    camera->transform().SetPositionAndRotation({0, 5, -10}, Quaternion::Euler(30, -20, 0));
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vector3 p{3, -1, 7};
        const Vector3 screen = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(ApproxEqual(camera->ScreenToWorldPoint(screen), p, 1e-3f)) << orthographic;
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = (p - ray.origin).Normalized();
        EXPECT_TRUE(ApproxEqual(ray.direction, toPoint, 1e-4f)) << orthographic;
    }
    camera->orthographic = false;
    const Ray centre = camera->ScreenPointToRay({640, 360, 0});
    EXPECT_TRUE(ApproxEqual(centre.direction, camera->transform().forward(), 1e-5f));
    EXPECT_NEAR(Distance(centre.origin, camera->transform().position()), camera->nearClipPlane,
                1e-4f);
}

}  // namespace
}  // namespace engine
