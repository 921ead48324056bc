// The picture must match the engine's own world-to-screen mapping, which game code uses to put
// interface markers over scene objects.
#include "frontend/scene_frame.h"

#include <gtest/gtest.h>

#include "engine/register_engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

namespace frontend {
namespace {

using engine::Vector3;

// Where the drawn point lands, in screen pixels from the bottom-left, and its view depth.
Vector3 Drawn(const SceneFrame& frame, Vector3 p) {
    // The point is a column with w = 1, so column 3 adds the translation. Row 2 holds clip depth
    // and is left out here.
    const Matrix4& m = frame.viewProjection;
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    // Dividing by w gives -1 to 1 across the viewport: x / w = 0 in a 1280 wide viewport starting
    // at 0 lands on pixel 640. Adding viewportX and viewportY keeps the result in window pixels
    // when the camera fills only part of the window.
    return {static_cast<float>(frame.viewportX) +
                (x / w * 0.5f + 0.5f) * static_cast<float>(frame.screenWidth),
            static_cast<float>(frame.viewportY) +
                (y / w * 0.5f + 0.5f) * static_cast<float>(frame.screenHeight),
            w};
}

class SceneFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EnsureEngineTypesRegistered();
        // The same 1280 by 720 that the tests pass to ReadSceneFrame; WorldToScreenPoint takes no
        // size, so the two must agree here.
        world.platform().screenWidth = 1280;
        world.platform().screenHeight = 720;
        engine::Object* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<engine::Camera>();
    }

    // Reads the frame afresh on each call, so a test may change the camera and call it again. A
    // failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void ExpectSameMapping() {
        const SceneFrame frame = ReadSceneFrame(world, 1280, 720);
        ASSERT_TRUE(frame.hasCamera);
        for (const Vector3 p : {Vector3{0, 0, 10}, Vector3{3, -2, 7}, Vector3{-5, 4, 20},
                                Vector3{1, 1, -3}, Vector3{8, 0.5f, 2}}) {
            const Vector3 want = camera->WorldToScreenPoint(p);
            if (want.z <= camera->nearClipPlane) continue;  // behind the camera: not drawn
            const Vector3 got = Drawn(frame, p);
            EXPECT_NEAR(got.x, want.x, 0.05f) << p.x << ", " << p.y << ", " << p.z;
            EXPECT_NEAR(got.y, want.y, 0.05f) << p.x << ", " << p.y << ", " << p.z;
            // An orthographic projection leaves w at 1, so only a perspective w can be compared
            // with the view depth.
            if (!camera->orthographic) {
                EXPECT_NEAR(got.z, want.z, 1e-3f);
            }
        }
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(SceneFrameTest, DrawsWhereTheCameraMapsPointsWhenLookingAhead) {
    ExpectSameMapping();
}

TEST_F(SceneFrameTest, DrawsWhereTheCameraMapsPointsWhenTurnedAndMoved) {
    camera->transform().SetPosition({1.2f, 2.4f, 0.6f});
    camera->transform().SetEulerAngles({10, -4, 0});
    camera->fieldOfView = 45;
    ExpectSameMapping();
    // Position and field of view carry over from the first pose. The 135 degree yaw turns the
    // camera past sideways, so other points can be skipped as behind it.
    camera->transform().SetEulerAngles({-20, 135, 15});
    ExpectSameMapping();
}

TEST_F(SceneFrameTest, DrawsWhereTheCameraMapsPointsWhenOrthographic) {
    camera->orthographic = true;
    camera->orthographicSize = 6;
    camera->transform().SetEulerAngles({30, 45, 0});
    ExpectSameMapping();
}

TEST_F(SceneFrameTest, DrawsACameraWithARectIntoItsPartOfTheWindow) {
    camera->rect = engine::Rect(0.5f, 0.25f, 0.5f, 0.5f);
    camera->transform().SetEulerAngles({5, 20, 0});
    const SceneFrame frame = ReadSceneFrame(world, 1280, 720);
    // The rect is in fractions of the window: 0.5 * 1280 = 640 for x and width, 0.25 * 720 = 180
    // for y, 0.5 * 720 = 360 for the height. The frame's screenWidth and screenHeight are thus the
    // size of the camera's part, not of the window.
    EXPECT_EQ(frame.viewportX, 640);
    EXPECT_EQ(frame.viewportY, 180);
    EXPECT_EQ(frame.screenWidth, 640);
    EXPECT_EQ(frame.screenHeight, 360);
    ExpectSameMapping();
}

TEST_F(SceneFrameTest, KeepsClipDepthInsideTheNearAndFarPlanes) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 100;
    const SceneFrame frame = ReadSceneFrame(world, 1280, 720);
    // For a point with x = y = 0 only columns 2 and 3 count, so this is clip z over w straight
    // ahead of the unmoved camera. GL expects -1 at the near plane and 1 at the far one.
    auto depth = [&](float z) {
        const Matrix4& m = frame.viewProjection;
        return (m.at(2, 2) * z + m.at(2, 3)) / (m.at(3, 2) * z + m.at(3, 3));
    };
    EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(100), 1.0f, 1e-4f);
    EXPECT_LT(depth(10), depth(20));  // nearer wins the depth test
}

TEST_F(SceneFrameTest, TheSkyMaterialReplacesTheSkyColour) {
    engine::RenderSettingsValues& look = engine::RenderSettings::Of(world);
    look.skyColor = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(ReadSceneFrame(world, 1280, 720).skyColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
    auto dusk = std::make_shared<engine::Material>();
    dusk->color = {0.8f, 0.4f, 0.6f, 1};
    look.skybox = dusk;
    EXPECT_EQ(ReadSceneFrame(world, 1280, 720).skyColor, engine::Color(0.8f, 0.4f, 0.6f, 1));
    // Stripes of white and (0.5, 0, 1) average to (0.75, 0.5, 1).
    auto clouds = std::make_shared<engine::Texture>();
    clouds->color2 = {0.5f, 0, 1, 1};
    // look.skybox shares this material, so the next read sees the texture without assigning it
    // again.
    dusk->mainTexture = clouds;
    const engine::Color sky = ReadSceneFrame(world, 1280, 720).skyColor;
    // The stripe average times the material's colour: 0.75 * 0.8 = 0.6, 0.5 * 0.4 = 0.2 and 1 *
    // 0.6 = 0.6.
    EXPECT_NEAR(sky.r, 0.6f, 1e-5f);
    EXPECT_NEAR(sky.g, 0.2f, 1e-5f);
    EXPECT_NEAR(sky.b, 0.6f, 1e-5f);
}

}  // namespace
}  // namespace frontend
