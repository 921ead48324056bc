// The menu screens' props, driven by the pointer and clicks: the tackle shop's rods spin under a
// drag and fling, their turntable comes back 4 s after the release, the badges pop in; the mode
// selection's Play pulses once a mode is chosen; the map globe tilts with the drag.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "scene_components/auto_move_and_rotate.h"
#include "scene_components/serial_size_motion.h"
#include "scene_components/touch_control.h"
#include "tests/menu_test_rig.h"

namespace {

using engine::Vector3;
using menu_testing::kDt;

class PropsMenus : public menu_testing::MenuTest {
protected:
    float Yaw(const engine::Object& o) const { return o.transform().eulerAngles().y; }
    // The signed change of yaw from a to b, in (-180, 180].
    static float Turn(float a, float b) {
        float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
        return d == -180.0f ? 180.0f : d;
    }
    engine::Vector2 OnScreen(Vector3 world) {
        const engine::Camera* camera = engine::Camera::Main(*this->world);
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST_F(PropsMenus, ARodSpinsUnderTheDragFlingsOnAndItsTurntableResumesFourSecondsAfterRelease) {
    ASSERT_NO_FATAL_FAILURE(Load("TackleShop"));
    Step();
    engine::Object* rod = Find("Model_0");
    ASSERT_NE(rod, nullptr);
    auto* turntable = rod->GetComponent<AutoMoveAndRotate>();
    ASSERT_TRUE(turntable && turntable->enabled());
    // The turntable alone: 30 degrees a second.
    float before = Yaw(*rod);
    Step(30);
    EXPECT_NEAR(Turn(before, Yaw(*rod)), 15, 0.1f);

    // Press on the middle of the rod, then drag with "Mouse X" at -2 a frame.
    engine::Input& input = world->input();
    input.SetPointer(OnScreen(rod->transform().TransformPoint({0, 0, 1.0f})));
    input.SetMouseButton(0, true);
    Step();
    EXPECT_FALSE(turntable->enabled());
    input.SetAxis("Mouse X", -2);
    Step();  // the first drag frame marks the drag
    before = Yaw(*rod);
    Step(10);
    // theSpeed.x = 2 each frame, times the camera's up y (its 12 degree pitch): cos 12 = 0.9781.
    const float perFrame = 2 * std::cos(12 * engine::kDeg2Rad);
    EXPECT_NEAR(Turn(before, Yaw(*rod)), 10 * perFrame, 0.05f);

    // Released off the model: the fling goes on and fades by 1/60 of itself a frame.
    input.SetAxis("Mouse X", 0);
    input.SetPointer({5, 5});
    input.SetMouseButton(0, false);
    before = Yaw(*rod);
    Step();
    const float first = Turn(before, Yaw(*rod));
    EXPECT_NEAR(first, perFrame * (1 - 1.0f / 60), 0.01f);
    before = Yaw(*rod);
    Step(60);
    const float later = Turn(before, Yaw(*rod));
    EXPECT_GT(later, 0);
    EXPECT_LT(later, 60 * first);
    // The turntable waits 4 s from the release frame.
    const int frames = RunUntil([&] { return turntable->enabled(); }, 5);
    EXPECT_NEAR((61 + frames) * kDt, 4, 1.5f * kDt);
}

TEST_F(PropsMenus, TheTackleShopBadgesPopInOneByOne) {
    ASSERT_NO_FATAL_FAILURE(Load("TackleShop"));
    engine::Object* row = Find("Canvas/ItemBadges");
    ASSERT_NE(row, nullptr);
    auto* pop = row->GetComponent<SerialSize_Motion>();
    ASSERT_NE(pop, nullptr);
    Step();
    EXPECT_EQ(pop->MaxCount, 3);
    int last = pop->CurrentCount;
    for (int frame = 0; frame < 45; ++frame) {
        Step();
        EXPECT_LE(pop->CurrentCount - last, 1) << frame;
        last = pop->CurrentCount;
    }
    EXPECT_EQ(pop->CurrentCount, 3);
    for (engine::Object* badge : row->children())
        EXPECT_EQ(badge->transform().localScale(), Vector3::One()) << badge->name();
}

TEST_F(PropsMenus, PlayPulsesOnceAModeIsChosenAndStopsWhenPlayIsPressed) {
    ASSERT_NO_FATAL_FAILURE(Load("ModeSelection"));
    Step();
    engine::Object* play = Find("Canvas/PlayBtn");
    ASSERT_NE(play, nullptr);
    Step(30);
    EXPECT_EQ(play->transform().localScale(), Vector3::One());  // no mode yet
    Click("Canvas/Modes/StoryMode");
    float widest = 1;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        widest = std::max(widest, play->transform().localScale().x);
        ASSERT_FLOAT_EQ(play->transform().localScale().y, 1);
    }
    EXPECT_GT(widest, 1.15f);
    Click("Canvas/PlayBtn");
    Step();
    const Vector3 stopped = play->transform().localScale();
    Step(20);
    EXPECT_EQ(play->transform().localScale(), stopped);
}

TEST_F(PropsMenus, TheMapGlobeTiltsWithTheHorizontalDrag) {
    ASSERT_NO_FATAL_FAILURE(Load("EnvSelection"));
    Step();
    engine::Object* globe = Find("MapGlobe");
    ASSERT_NE(globe, nullptr);
    const engine::Quaternion start = globe->transform().rotation();
    world->input().SetAxis("Mouse X", 0.5f);
    Step(30);
    world->input().SetAxis("Mouse X", 0);
    Step(10);
    // -(0.5 x 60 degrees a second) for half a second: -15 degrees about its own x.
    const engine::Quaternion expected = start * engine::Quaternion::AngleAxis(-15, {1, 0, 0});
    EXPECT_NEAR(std::fabs(engine::Dot(globe->transform().rotation(), expected)), 1, 1e-5f);
}

}  // namespace
