// The tension meter: the first reel input, speeds and colours by zone, the combo rising after
// 0.75 s in the zone and falling per frame outside, the sliding zone and broken content.
#include "fishing_scene/image_fill_controller.h"

#include <cmath>

#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/fishing_scene_test_rig.h"
#include "fishing_scene/ui_rotation_controller.h"

namespace fishing_scene_testing {
namespace {

class MeterTest : public FishingSceneRig {
protected:
    ImageFillController* meter = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* zone = nullptr;
    engine::Object* container = nullptr;
    engine::Text* comboText = nullptr;
    UIRotationController* needle = nullptr;
    CountdownTimer* countdown = nullptr;

    // A 200-wide bar (-100 to 100) whose green zone spans -20 to 80: fills 0.4 to 0.9.
    MeterTest() {
        container = Hidden("Meter", canvas);
        bar = UiImage("Bar", 200, 0, container);
        zone = UiImage("Zone", 100, 30, &bar->object());
        zone->object().SetActive(false);
        comboText = UiText("Combo");
        comboText->object().SetActive(false);
        needle = world.CreateObject("Needle Rig")->AddComponent<UIRotationController>();
        needle->targetImage = UiImage("Needle", 10);
        countdown = world.CreateObject("Countdown")->AddComponent<CountdownTimer>();

        meter = world.CreateObject("Tension Meter")->AddComponent<ImageFillController>();
        meter->fishingSystem = system;
        meter->possibleChildImages = {zone};
        meter->image = bar;
        meter->FillContainer = container;
        meter->ComboText = comboText;
        bar->color = engine::Color::White();
        Step();
    }

    float Fill() const { return bar->fillAmount(); }
    float NeedleZ() const { return needle->targetImage->transform().localEulerAngles().z; }
    // Angles compare modulo a full turn.
    void ExpectNeedleAt(float degrees) const {
        EXPECT_NEAR(engine::DeltaAngle(degrees, NeedleZ()), 0.0f, 1e-2f) << degrees;
    }
    // Holds the reel through the first input, then puts the fill where the case wants it.
    void StartAt(float fill) {
        Reel(true);
        Step();
        bar->SetFillAmount(fill);
    }
};

TEST_F(MeterTest, TheFirstReelInputStartsTheMeterAtHalf) {
    EXPECT_TRUE(Shown(&zone->object())) << "the chosen zone image is shown";
    EXPECT_FLOAT_EQ(meter->greenRangeMin(), 0.4f);
    EXPECT_FLOAT_EQ(meter->greenRangeMax(), 0.9f);
    bar->SetFillAmount(0.2f);
    Step(30);
    EXPECT_EQ(Fill(), 0.2f) << "still before the first input";
    EXPECT_FALSE(Shown(container));
    EXPECT_FALSE(countdown->FishingStart);

    Reel(true);
    Step();
    EXPECT_FLOAT_EQ(Fill(), 0.5f + 0.25f * kDt);
    EXPECT_TRUE(meter->firstInputReceived);
    EXPECT_TRUE(countdown->FishingStart);
    EXPECT_TRUE(Shown(container));
    ExpectNeedleAt(500 * kDt);  // 500 degrees per second in the zone

    Reel(false);
    Step();
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(MeterTest, SpeedAndComboFollowTheZoneWithItsBoundsInside) {
    struct Case {
        float fill;
        float speed;
        bool inZone;
    };
    StartAt(0.5f);
    // Paused time: the fill stays exactly where it is put while the step classifies it.
    world.time().timeScale = 0;
    for (const Case c :
         {Case{0.39f, 0.4f, false}, Case{0.4f, 0.25f, true}, Case{0.65f, 0.25f, true},
          Case{0.9f, 0.25f, true}, Case{0.91f, 0.4f, false}}) {
        bar->SetFillAmount(c.fill);
        Step();
        EXPECT_EQ(meter->fillSpeed, c.speed) << c.fill;
        EXPECT_EQ(Shown(&comboText->object()), c.inZone) << c.fill;
    }
    world.time().timeScale = 1;
}

TEST_F(MeterTest, TheBarColourMovesTowardsYellowGreenOrRed) {
    struct Case {
        float fill;
        engine::Color target;
    };
    StartAt(0.5f);
    for (const Case c : {Case{0.2f, meter->yellowColor}, Case{0.6f, meter->greenColor},
                         Case{0.95f, meter->redColor}}) {
        bar->color = engine::Color::White();
        bar->SetFillAmount(c.fill);
        Step();
        EXPECT_TRUE(engine::ApproxEqual(bar->color,
                                        engine::Lerp(engine::Color::White(), c.target, 2 * kDt)))
            << c.fill;
    }
}

TEST_F(MeterTest, TheComboRisesEvery075SecondsInTheZoneAndFallsEveryFrameOutside) {
    StartAt(0.4f);  // rising at 0.25 per second, the zone lasts two seconds
    Step(40);
    EXPECT_EQ(meter->comboValue, 0) << "less than 0.75 s in the zone";
    Step(10);
    EXPECT_EQ(meter->comboValue, 1);
    EXPECT_EQ(comboText->text(), "1X");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Combo Value: 1"), 1);
    Step(45);
    EXPECT_EQ(meter->comboValue, 2);

    meter->comboValue = 5;
    bar->SetFillAmount(0.95f);
    Step(5);
    EXPECT_EQ(meter->comboValue, 0);
    EXPECT_FALSE(Shown(&comboText->object()));
    const size_t lines = log.lines().size();
    Step(5);
    EXPECT_EQ(meter->comboValue, 0);
    EXPECT_EQ(log.lines().size(), lines) << "nothing to lower, nothing written";
}

TEST_F(MeterTest, PinnedAtTheFullEndNothingChanges) {
    StartAt(1);
    Step();  // the combo routine may still run; what matters is this frame's step
    const engine::Color color = bar->color;
    const float needleZ = NeedleZ();
    const int combo = meter->comboValue;
    Step();
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(bar->color, color);
    EXPECT_EQ(NeedleZ(), needleZ);
    EXPECT_EQ(meter->comboValue, combo);
}

TEST_F(MeterTest, TheZoneSlidesOnlyWhenAsked) {
    Step(60);
    EXPECT_EQ(zone->rectTransform()->anchoredPosition.x, 30.0f);
    meter->moveChildImage = true;
    // From -50 at 2 units per second of game time, up to 50 and back every 100 s: at 38 s it
    // is 76 up (26); at 75 s, 150 units on, 50 back down (0); at 112 s, 24 into the next rise
    // from 224 (-26); at 149 s, 98 up (48).
    for (const float expected : {26.0f, 0.0f, -26.0f, 48.0f}) {
        Step(37 * 60);
        EXPECT_NEAR(zone->rectTransform()->anchoredPosition.x, expected, 0.05f)
            << world.time().Now();
    }
    // The zone follows the image: at x = 50 it spans 0 to 100, fills 0.5 to 1.
    zone->rectTransform()->SetAnchoredX(50);
    meter->moveChildImage = false;
    Step();
    EXPECT_FLOAT_EQ(meter->greenRangeMin(), 0.5f);
    EXPECT_FLOAT_EQ(meter->greenRangeMax(), 1.0f);
}

TEST_F(MeterTest, AZeroWidthBarHasAnEmptyZone) {
    auto* flat = world.CreateObject("Flat Meter")->AddComponent<ImageFillController>();
    flat->image = UiImage("Flat Bar", 0);
    flat->possibleChildImages = {UiImage("Flat Zone", 40, 0, &flat->image->object())};
    Step();
    EXPECT_EQ(flat->greenRangeMin(), 0.0f);
    EXPECT_EQ(flat->greenRangeMax(), 0.0f);
}

TEST_F(MeterTest, MissingBarOrZoneIsReportedOnceWhenTheMeterIsUsed) {
    auto* broken = world.CreateObject("Broken Meter")->AddComponent<ImageFillController>();
    broken->fishingSystem = system;
    auto* noZone = world.CreateObject("Zoneless Meter")->AddComponent<ImageFillController>();
    noZone->fishingSystem = system;
    noZone->image = UiImage("Zoneless Bar", 200);
    Step(10);
    EXPECT_TRUE(log.lines().empty()) << "unused, nothing to report";
    Reel(true);
    Step(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The tension meter has no bar image; the meter does not move."),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The tension meter has no green-zone image; no part of the bar is green."),
              1);
    EXPECT_TRUE(broken->firstInputReceived) << "the countdown still learns of the reeling";
    EXPECT_GT(noZone->image->fillAmount(), 0.5f);
}

TEST_F(MeterTest, WithoutAZoneImageNoPartOfTheBarIsGreen) {
    auto* noZone = world.CreateObject("Zoneless Meter")->AddComponent<ImageFillController>();
    noZone->fishingSystem = system;
    noZone->image = UiImage("Zoneless Bar", 200);
    engine::Image& bar = *noZone->image;
    bar.color = engine::Color::White();
    // Up from the half to the full end (1.25 s at 0.4 a second), held there, then all the way
    // down (2.5 s): far longer than the 0.75 s a combo step takes in a zone.
    Reel(true);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        if (frame == 2 * 60) Reel(false);
        Step();
        EXPECT_EQ(noZone->fillSpeed, ImageFillController::kOutsideFillSpeed) << frame;
    }
    EXPECT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_EQ(noZone->comboValue, 0);
    EXPECT_EQ(bar.color.r, 1.0f) << "heading for yellow, never for green";
}

TEST_F(MeterTest, TheNeedleSwingsWhenIdleAndStopsWhenTheMeterTurnsIt) {
    needle->StartPingPongRotation();
    Step(15);  // 0.25 s at 100 units per second: 25 up from -45
    ExpectNeedleAt(-45 + 100 * 14 * kDt);
    StartAt(0.95f);
    const float before = NeedleZ();
    Step();
    EXPECT_FALSE(needle->isPingPongActive);
    ExpectNeedleAt(before + 800 * kDt);  // 800 degrees per second outside
}

}  // namespace
}  // namespace fishing_scene_testing
