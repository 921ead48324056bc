// Main camera selection and the world, viewport and screen mappings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Each test gets a world of its own. Expected screen positions are worked out for the platform's
// default 1280 x 720 screen, except where a test sets another size.
class CameraTest : public ::testing::Test {
protected:
    // Puts each camera on a new object, so the order of the calls is the creation order the tests
    // rely on.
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
    // None of the three qualifies: one lacks the tag, one is disabled and one sits on an inactive
    // object.
    EXPECT_EQ(Camera::Main(world), nullptr);

    Camera* first = Make("First", true);
    Camera* second = Make("Second", true);
    EXPECT_EQ(Camera::Main(world), first);
    // This camera was created before First, so it takes over as soon as it is enabled, without
    // being added again.
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), disabled) << "creation order decides";
    world.Destroy(&disabled->object());
    EXPECT_EQ(Camera::Main(world), first) << "a destroyed camera is gone at once";
    // The lookup follows the current tag, not the one the object had when its camera was added.
    first->object().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(world), second);
}

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
    Camera* camera = Make("Cam", true);
    // Away from the origin and turned on two axes, so the point reaches the centre only if both
    // position and rotation are undone.
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetRotation(Quaternion::Euler(10, 90, 0));
    const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10;
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(ahead), Vector3(640, 360, 10), 1e-3f));

    // At the top edge of a 60-degree view, and a quarter across on the right side.
    const float half = 10 * std::tan(30 * kDeg2Rad);
    // The half height at depth 10 is 5.77, so viewport y is 0.5 + 0.5 = 1, the top row at 720.
    const Vector3 top = camera->transform().TransformPoint({0, half, 10});
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(top), Vector3(640, 720, 10), 1e-2f));
    // The camera takes the new size on the next call. At aspect 2 the half width is 11.55, so
    // viewport x is 0.5 + 0.5 * 5.77 / 11.55 = 0.75, and 0.75 * 800 = 600.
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
        // The offset from the camera is (3, -6, 17), which lies in front of it, so the ray and the
        // direction to the point run the same way.
        const Vector3 p{3, -1, 7};
        const Vector3 screen = camera->WorldToScreenPoint(p);
        // The z of the screen point carries the depth; without it the way back could only give a
        // ray, not a point.
        EXPECT_TRUE(ApproxEqual(camera->ScreenToWorldPoint(screen), p, 1e-3f)) << orthographic;
        // The depth in the screen point has no effect here: the ray starts on the near plane
        // whatever z is passed.
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = (p - ray.origin).Normalized();
        EXPECT_TRUE(ApproxEqual(ray.direction, toPoint, 1e-4f)) << orthographic;
    }
    camera->orthographic = false;
    const Ray centre = camera->ScreenPointToRay({640, 360, 0});
    EXPECT_TRUE(ApproxEqual(centre.direction, camera->transform().forward(), 1e-5f));
    // Holds only at the centre, where the near plane is met head-on; a ray nearer the edge starts
    // farther from the camera's position.
    EXPECT_NEAR(Distance(centre.origin, camera->transform().position()), camera->nearClipPlane,
                1e-4f);
}

TEST_F(CameraTest, AHalfScreenRectMapsPointsAndRaysIntoItsHalf) {
    // The right half of the default 1280 x 720 screen: 640 x 720 pixels, aspect 8/9.
    Camera* camera = Make("Cam", true);
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    camera->transform().SetPositionAndRotation({2, 1, -4}, Quaternion::Euler(15, 30, 0));
    EXPECT_EQ(camera->pixelWidth(), 640);
    EXPECT_EQ(camera->pixelHeight(), 720);
    EXPECT_NEAR(camera->aspect(), 640.0f / 720.0f, 1e-6f);

    const Transform& t = camera->transform();
    const Vector3 ahead = t.TransformPoint({0, 0, 10});
    // Viewport x 0.5 falls at 640 + 0.5 * 640 = 960, since screen points count from the edge of
    // the whole screen, not of the rect.
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(ahead), Vector3(960, 360, 10), 1e-2f))
        << "the centre of the right half";
    EXPECT_TRUE(ApproxEqual(camera->WorldToViewportPoint(ahead), Vector3(0.5f, 0.5f, 10), 1e-4f));

    // Half the view's width to the right: three quarters across the half, 640 + 480 pixels.
    const float halfHeight = 10 * std::tan(30 * kDeg2Rad);
    // The width follows the rect's aspect, not the screen's: 5.77 * 8 / 9 = 5.13.
    const float halfWidth = halfHeight * 640.0f / 720.0f;
    const Vector3 right = t.TransformPoint({halfWidth * 0.5f, halfHeight, 10});
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(right), Vector3(1120, 720, 10), 1e-2f));

    // Rays through the half's pixels pass through the points drawn there.
    const Ray centre = camera->ScreenPointToRay({960, 360, 0});
    EXPECT_TRUE(ApproxEqual(centre.direction, t.forward(), 1e-5f));
    const Ray edge = camera->ScreenPointToRay({1120, 720, 0});
    // The direction is measured from the ray's own origin on the near plane, which lies on the
    // line from the camera to the point.
    EXPECT_TRUE(ApproxEqual(edge.direction, (right - edge.origin).Normalized(), 1e-4f));
    EXPECT_TRUE(ApproxEqual(camera->ScreenToWorldPoint({1120, 720, 10}), right, 1e-3f));
    // The left half of the screen lies outside this camera's viewport.
    EXPECT_LT(camera->WorldToViewportPoint(t.TransformPoint({-halfWidth * 1.5f, 0, 10})).x, 0);
    // Viewport x is 0.5 - 0.75 = -0.25, so screen x is 640 - 160 = 480. Points outside the rect
    // are still mapped, not clamped to its edge.
    EXPECT_LT(camera->WorldToScreenPoint(t.TransformPoint({-halfWidth * 1.5f, 0, 10})).x, 640);
}

TEST_F(CameraTest, RectIsClampedToTheScreen) {
    Camera* camera = Make("Cam", true);
    camera->rect = Rect(0.75f, -0.5f, 0.5f, 1);  // reaches past the right and bottom edges
    const Rect r = camera->pixelRect();
    // x runs from 0.75 to 1.25 and is cut at 1, leaving 0.25 * 1280 = 320 pixels; y runs from -0.5
    // to 0.5 and is cut at 0, leaving 0.5 * 720 = 360.
    EXPECT_NEAR(r.x, 960, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    EXPECT_NEAR(r.width, 320, 1e-3f);
    EXPECT_NEAR(r.height, 360, 1e-3f);
}

TEST_F(CameraTest, DrawOrderIsByDepthThenCreationAndSkipsInactiveCameras) {
    // Created first but drawn last, so creation order alone would fail the test.
    Camera* late = Make("Late", false);
    late->depth = 2;
    Camera* main = Make("Main", true);
    main->depth = -1;
    Camera* firstTie = Make("FirstTie", false);
    firstTie->depth = 1;
    Camera* hidden = Make("Hidden", false);
    hidden->object().SetActive(false);
    Camera* disabled = Make("Disabled", false);
    disabled->SetEnabled(false);
    // Ties with FirstTie on depth, so only the later creation puts it second.
    Camera* secondTie = Make("SecondTie", false);
    secondTie->depth = 1;
    std::vector<Camera*> order{hidden};  // stale contents are replaced
    Camera::AllInDrawOrder(world, order);
    EXPECT_EQ(order, (std::vector<Camera*>{main, firstTie, secondTie, late}));
    // Main goes by the tag and ignores depth.
    EXPECT_EQ(Camera::Main(world), main);
}

}  // namespace
}  // namespace engine
