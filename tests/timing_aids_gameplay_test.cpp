// The gameplay scene's timed pieces, played from the scene's load: the cast hint that comes and
// goes, the level banner that removes itself, landed loot that does not pile up, the bird that
// calls from the shore, and the angler's head that follows the fishing spot within its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "scene_components/auto_destroy.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

constexpr const char* kHint = "TimingCanvas/CastHint";
constexpr const char* kBanner = "TimingCanvas/LevelBanner";

float Near180(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

class TimingAidsGameplayTest : public GameplayLevel {
protected:
    // Frames of 1/60 s from the scene's load.
    void Frames(int n) { world.RunFrames(n, kDt); }
};

// The waits start as the scene is created: the hint shows in frame 60 and goes in frame 480.
TEST_F(TimingAidsGameplayTest, TheCastHintShowsAtOneSecondAndHidesAtEight) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    Frames(59);
    EXPECT_FALSE(Shown(kHint));
    Frames(1);
    EXPECT_TRUE(Shown(kHint));
    EXPECT_EQ(Find("TimingCanvas/CastHint/Text")->GetComponent<engine::Text>()->text(),
              "Hold to cast");
    Frames(419);
    EXPECT_TRUE(Shown(kHint));
    Frames(1);
    EXPECT_FALSE(Shown(kHint));
    Frames(600);
    EXPECT_FALSE(Shown(kHint)) << "once per enabling";
}

// The banner's wait starts before its first frame (frame 1), so it goes in frame 181.
TEST_F(TimingAidsGameplayTest, TheLevelBannerNamesTheLevelAndIsDestroyedAtThreeSeconds) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 3);
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    engine::Ref<engine::Object> banner(Find(kBanner));
    ASSERT_TRUE(banner);
    Frames(1);
    EXPECT_EQ(Find("TimingCanvas/LevelBanner/Text")->GetComponent<engine::Text>()->text(),
              "Level 3");
    Frames(179);
    EXPECT_TRUE(banner);
    Frames(1);
    EXPECT_FALSE(banner);
    EXPECT_EQ(Problems(), 0) << LogText();
}

// Plays 5, 20 and 35 s after the bird's first frame (frame 1): frames 301, 1201 and 2101.
TEST_F(TimingAidsGameplayTest, TheShoreBirdCallsAtFiveSecondsAndEveryFifteenAfter) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    auto* call = Find("ShoreBird")->GetComponent<engine::AudioSource>();
    ASSERT_NE(call, nullptr);
    std::vector<int> calls;
    uint64_t plays = call->playSerial();
    for (int frame = 1; frame <= 2200; ++frame) {
        world.Step(kDt);
        if (call->playSerial() != plays) calls.push_back(frame);
        plays = call->playSerial();
    }
    EXPECT_EQ(calls, (std::vector<int>{301, 1201, 2101}));
}

TEST_F(TimingAidsGameplayTest, LandedLootIsGoneTwoSecondsAfterItStarts) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
    std::vector<Destroy*> landed;
    ASSERT_TRUE(ReelInTheGreen(
        [&] {
            landed.clear();
            world.FindObjectsOfType(landed);
            return !landed.empty();
        },
        30.0f));
    engine::Ref<engine::Object> loot(&landed.front()->object());
    // Spawned in this frame, it starts in the next and is destroyed 2 s of frames after that.
    Frames(120);
    EXPECT_TRUE(loot);
    Frames(1);
    EXPECT_FALSE(loot);
}

TEST_F(TimingAidsGameplayTest, TheHeadFollowsTheSpotWithinFortyDegreesAndNeverHoldsANaN) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    engine::Transform& head = Find("Angler/Head")->transform();
    engine::Transform& spot = Find("FishingSpot")->transform();
    const engine::Vector3 eye = head.position();
    // At rest the spot lies straight ahead and below: a pitch of atan(drop / distance).
    const engine::Vector3 toSpot = spot.position() - eye;
    const float pitch = std::atan2(-toSpot.y, toSpot.z) * 180 / 3.14159265f;
    Frames(180);
    EXPECT_NEAR(Near180(head.eulerAngles().x), pitch, 0.1f);
    EXPECT_NEAR(Near180(head.eulerAngles().y), 0, 0.1f);

    // 70 degrees round to the right, level with the eye: the yaw stops at 40.
    const float round = 70 * 3.14159265f / 180;
    spot.SetPosition(eye + engine::Vector3{10 * std::sin(round), 0, 10 * std::cos(round)});
    Frames(180);
    EXPECT_NEAR(Near180(head.eulerAngles().y), 40, 0.1f);

    // Straight behind: a half turn, skipped, so the head keeps where it was.
    spot.SetPosition(eye + engine::Vector3{0, 0, -9});
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(kDt);
        const engine::Quaternion q = head.rotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w))
            << frame;
    }
    EXPECT_NEAR(Near180(head.eulerAngles().y), 40, 0.1f);
}

}  // namespace
