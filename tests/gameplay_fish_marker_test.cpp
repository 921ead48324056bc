// The hooked fish's marker in 08_GamePlay, played through the cast and reel buttons: made under
// the HUD with each float, reading the fish's distance and health, and gone with its float.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ai/location_marker.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fishing/catch_probability/catch_probability_data.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

// Plays casts through the loaded gameplay scene and checks that the HUD's marker count follows the
// float's life. The helpers look markers up by name among the HUD's direct children, so each test
// sees what the scene really holds. The tests load the scene, cast, then step the world once
// before counting. One lands a hooked fish, one reels back empty twice, and one removes the
// tracking component ahead of its float.
class FishMarkerTest : public GameplayLevel {
protected:
    int Markers() const {
        int markers = 0;
        for (const engine::Object* child : manager->hud.Get()->children())
            markers += child->name() == "FishMarker";
        return markers;
    }
    // Gives null when there is no marker, so callers must first establish that one exists.
    engine::Object* Marker() const {
        for (engine::Object* child : manager->hud.Get()->children())
            if (child->name() == "FishMarker") return child;
        return nullptr;
    }
};

TEST_F(FishMarkerTest, AHookedFishsMarkerReadsItsDistanceAndHealthAndGoesWithItsFloat) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    EXPECT_EQ(Markers(), 0);
    ASSERT_NO_FATAL_FAILURE(Cast());
    world.Step(kDt);
    ASSERT_EQ(Markers(), 1);
    auto* tracker = Float()->GetComponent<LocationMarker>();
    ASSERT_NE(tracker, nullptr);
    // Full health is the fish's health when the float was made: a fresh fish's 1.
    EXPECT_FLOAT_EQ(tracker->maxHealth, 1);

    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    // Draining health below 0.6 moves the bar well away from full, so a fill that never updates
    // would fail the check below.
    ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth < 0.6f; }, 60.0f));
    world.Step(kDt);
    const engine::Vector3 eye = engine::Camera::Main(world)->transform().position();
    const float distance = engine::Distance(Float()->transform().position(), eye);
    ASSERT_GE(distance, 3);
    EXPECT_TRUE(Marker()->activeSelf());
    // The cast drops the fraction rather than rounding: a distance of 12.9 must read "12 M".
    EXPECT_EQ(Marker()->GetChild(0)->GetComponent<engine::Text>()->text(),
              std::to_string(static_cast<int>(distance)) + " M");
    EXPECT_NEAR(Marker()->GetChild(1)->GetComponent<engine::Image>()->fillAmount(),
                sequencer->FishHealth, 0.02f);

    ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 60.0f));
    world.Step(kDt);
    EXPECT_EQ(Markers(), 0);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(FishMarkerTest, AFloatReeledBackEmptyTakesItsMarkerAndTheNextCastMakesOne) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    // A fresh data object is swapped in, leaving the loaded one unedited.
    auto noBites = std::make_shared<Reelcraft::Fishing::CatchProbability::CatchProbabilityData>();
    noBites->_commonProbability = 0;
    system->_advanced._catchProbabilityData = noBites;
    system->_bait = nullptr;
    // The second pass would count two markers if the first cast's had stayed behind.
    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        ASSERT_NO_FATAL_FAILURE(Cast());
        world.Step(kDt);
        EXPECT_EQ(Markers(), 1);
        ASSERT_TRUE(RunUntil([&] { return system->hasCaught; }, 4.0f));
        world.input().SetButton("Fire2", true);
        ASSERT_TRUE(RunUntil([&] { return Float() == nullptr; }, 10.0f));
        // Released before the next pass, so the second cast doesn't begin with the reel held.
        world.input().SetButton("Fire2", false);
        world.Step(kDt);
        EXPECT_EQ(Markers(), 0);
        world.RunSeconds(0.5f, kDt);
    }
}

TEST_F(FishMarkerTest, WithoutItsComponentTheMarkerStaysWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(Load(kSeed));
    ASSERT_NO_FATAL_FAILURE(Cast());
    world.Step(kDt);
    ASSERT_EQ(Markers(), 1);
    // Only the component goes here; the float lives on until it is destroyed below.
    world.Destroy(Float()->GetComponent<LocationMarker>());
    world.Step(kDt);
    EXPECT_EQ(Markers(), 1);
    world.Destroy(Float());
    world.Step(kDt);
    EXPECT_EQ(Markers(), 1) << "nothing was left to take it";
}

}  // namespace
