// The hooked fish's marker on a hand-built screen: 1000 x 600 pixels, a camera at the origin
// looking along +z, a 40 x 30 marker, offset (7, 11). So minX = (40 + 150) / 2 = 95,
// maxX = 1000 - 95 = 905, minY = 15 and maxY = 600 + 70 - 95 = 575.
#include <gtest/gtest.h>

#include "ai/location_marker.h"
#include "app/type_registration.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/sequential_activator.h"

namespace {

// Builds a world with camera, canvas, marker, sequencer, fishing system and fish, and connects the
// tracker to the marker by hand. The raw pointers refer to objects made by `world`, so they are of
// use only while it lives. Tests set flags on the sequencer or fishing system and then call Place
// to see the effect.
class LocationMarkerTest : public ::testing::Test {
protected:
    LocationMarkerTest() {
        app::EnsureTypesRegistered();
        world.platform().screenWidth = 1000;
        world.platform().screenHeight = 600;
        engine::Object* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        engine::Object* canvas = world.CreateObject("Canvas");
        // Authored for this very screen: one pixel per canvas unit.
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {1000, 600};
        canvas->AddComponent<engine::RectTransform>();
        marker = world.CreateObject("Marker", canvas);
        rect = marker->AddComponent<engine::RectTransform>();
        // Coinciding anchors make sizeDelta the size itself rather than an addition to the
        // parent's, which gives the 40 x 30 that the expected bounds rest on.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = {40, 30};
        icon = marker->AddComponent<engine::Image>();
        engine::Object* meterObject = world.CreateObject("Meter", marker);
        meterObject->AddComponent<engine::RectTransform>();
        meter = meterObject->AddComponent<engine::Text>();
        engine::Object* barObject = world.CreateObject("Health", marker);
        barObject->AddComponent<engine::RectTransform>();
        bar = barObject->AddComponent<engine::Image>();
        sequencer = world.CreateObject("CatchSequencer")->AddComponent<SequentialActivator>();
        fishing = world.CreateObject("Angler")->AddComponent<Reelcraft::Fishing::FishingSystem>();
        fish = world.CreateObject("Fish");
        tracker = fish->AddComponent<LocationMarker>();
        tracker->offSet = {7, 11, 0};
        // This step lets the tracker's OnStart run, which sets maxHealth from the sequencer. A
        // test can then assign its own maxHealth without having it overwritten.
        world.Step(kStep);
        // No HUD to put a marker under, so this test hands it the one above.
        tracker->img = icon;
        tracker->Meter = meter;
        tracker->healthFillImage = bar;
    }

    // Moves the fish and runs one frame, so the marker has already reacted when this returns.
    void Place(engine::Vector3 at) {
        fish->transform().SetPosition(at);
        world.Step(kStep);
    }
    // Both flags are checked because the marker code switches the icon's object and the text's
    // object separately, and activeSelf tells nothing about a parent.
    bool MarkerShown() const { return marker->activeSelf() && meter->object().activeSelf(); }

    static constexpr float kStep = 0.02f;  // one physics step a frame
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::Object* marker = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* meter = nullptr;
    engine::Image* bar = nullptr;
    SequentialActivator* sequencer = nullptr;
    Reelcraft::Fishing::FishingSystem* fishing = nullptr;
    engine::Object* fish = nullptr;
    LocationMarker* tracker = nullptr;
};

// The catch flag stays set throughout, so only distance, direction and finally the safe hand
// change the outcome.
TEST_F(LocationMarkerTest, AHookedFishShowsItsTruncatedDistanceAndItsScreenPlace) {
    fishing->_advanced._caughtLoot = true;
    Place({0, 0, 12.7f});
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(meter->text(), "12 M");
    // The screen centre (500, 300) plus the offset.
    EXPECT_NEAR(rect->screenPosition().x, 507, 0.01f);
    EXPECT_NEAR(rect->screenPosition().y, 311, 0.01f);

    // Nearer than 3 metres hides the marker, yet the text still moves on to 2, since it is written
    // whether or not the marker shows.
    Place({0, 0, 2.5f});
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(meter->text(), "2 M");

    // Far above and far right: each clamp keeps it on screen.
    Place({40, 40, 12.7f});
    // The fish is about 58 metres away here (the root of 1600 + 1600 + 161), well past the hiding
    // distance.
    EXPECT_TRUE(MarkerShown());
    EXPECT_NEAR(rect->screenPosition().x, 905, 0.01f);
    EXPECT_NEAR(rect->screenPosition().y, 575, 0.01f);

    // The position is the one that showed the marker at first, so the safe hand alone hides it, in
    // spite of the catch.
    sequencer->FishIsInSafeHand = true;
    Place({0, 0, 12.7f});
    EXPECT_FALSE(MarkerShown());
}

// Far away and without a catch, no branch of the step touches visibility. The test carries a
// hidden marker into that state, then a shown one.
TEST_F(LocationMarkerTest, WithoutACatchAFarFishKeepsWhateverShowedBefore) {
    fishing->_advanced._caughtLoot = true;
    // At 2.5 metres the marker hides whether or not there is a catch, which gives a known hidden
    // start.
    Place({0, 0, 2.5f});
    ASSERT_FALSE(MarkerShown());
    fishing->_advanced._caughtLoot = false;
    Place({0, 0, 20});
    EXPECT_FALSE(MarkerShown());
    fishing->_advanced._caughtLoot = true;
    Place({0, 0, 20});
    ASSERT_TRUE(MarkerShown());
    fishing->_advanced._caughtLoot = false;
    Place({0, 0, 30});
    EXPECT_TRUE(MarkerShown());
    // The distance text follows the fish even when visibility is left alone.
    EXPECT_EQ(meter->text(), "30 M");
}

// The expected edge is worked out from the camera's own projection, so the test does not assume on
// which side a point behind the camera lands.
TEST_F(LocationMarkerTest, BehindTheCameraItSitsAtTheEdgeAcrossFromItsProjection) {
    fishing->_advanced._caughtLoot = true;
    for (float x : {3.0f, -3.0f}) {
        SCOPED_TRACE(x);
        const engine::Vector3 at{x, 0, -5};
        // The 7 is the fixture's x offset, which the step adds before it compares with half the
        // screen width, 500.
        const float projected = camera->WorldToScreenPoint(at).x + 7;
        Place(at);
        EXPECT_NEAR(rect->screenPosition().x, projected < 500 ? 905 : 95, 0.01f);
    }
    // The two sides of the camera go to opposite edges.
    Place({3, 0, -5});
    const float one = rect->screenPosition().x;
    Place({-3, 0, -5});
    EXPECT_NE(rect->screenPosition().x, one);
}

TEST_F(LocationMarkerTest, TheHealthBarIsTheShareOfFullHealthAndEmptyWithoutOne) {
    // The rows cover half health, more than full, below zero, and a full health of 0 and of -1.
    struct Case {
        float maxHealth, health, fill;
    } cases[] = {
        {0.8f, 0.4f, 0.5f}, {0.8f, 1.2f, 1}, {0.8f, -0.3f, 0}, {0, 0.4f, 0}, {-1, 0.4f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxHealth << " " << c.health);
        // No row expects 0.7, so a call that left the bar untouched would fail.
        bar->SetFillAmount(0.7f);
        tracker->maxHealth = c.maxHealth;
        tracker->UpdateHealthFromExternalSource(c.health);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
    // The hooked fish's own health feeds it each step: 0.3 of the 0.8 it had at the start.
    tracker->maxHealth = 0.8f;
    // The step passes health on only with a catch and the fish at least 3 metres off, hence the
    // flag and the distance of 10. The fill is then 0.3 / 0.8 = 0.375.
    sequencer->FishHealth = 0.3f;
    fishing->_advanced._caughtLoot = true;
    Place({0, 0, 10});
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.375f);
}

// Uses a world of its own because the fixture always has a sequencer. OnStart must replace the
// declared default of 0.5 with 0, and the later frames must cope with empty references.
TEST(LocationMarkerSetUpTest, WithoutAHudOrASequencerNoMarkerIsMadeAndFullHealthIsZero) {
    app::EnsureTypesRegistered();
    engine::World world;
    engine::Object* fish = world.CreateObject("Fish");
    auto* tracker = fish->AddComponent<LocationMarker>();
    world.RunFrames(3, 0.02f);
    EXPECT_FLOAT_EQ(tracker->maxHealth, 0);
    EXPECT_FALSE(tracker->img);
    EXPECT_FALSE(tracker->Meter);
}

}  // namespace
