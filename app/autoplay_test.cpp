// The autoplay bot's small parts: the reel burst rule against a model of the tension meter, what
// it reads off HUD texts, and the timeline's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/autoplay_burst.h"
#include "app/autoplay_screen.h"
#include "app/autoplay_timeline.h"
#include "fishing_scene/image_fill_controller.h"

namespace app {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The meter as the game moves it: the fill rises while the reel is held and falls once released,
// at the meter's own speeds, slower inside the zone than outside; the held button shows one frame
// late.
struct MeterModel {
    MeterView view;
    bool heldLastFrame = false;

    void Frame(bool held) {
        const bool inZone = view.zoneMin <= view.fill && view.fill <= view.zoneMax;
        const float speed =
            inZone ? ImageFillController::kZoneFillSpeed : ImageFillController::kOutsideFillSpeed;
        view.fill += (heldLastFrame ? speed : -speed) * kDt;
        view.fill = std::clamp(view.fill, 0.0f, 1.0f);
        heldLastFrame = held;
    }
};

TEST(AutoplayBurstTest, BurstsKeepTheFillInsideTheGreenZoneOnceItGetsThere) {
    struct Zone {
        float min, max;
    };
    // Wide and narrow zones on either side of the fill's starting half.
    for (const Zone zone : {Zone{0.3f, 0.45f}, Zone{0.6f, 0.7f}, Zone{0.45f, 0.55f},
                            Zone{0.1f, 0.2f}, Zone{0.8f, 0.9f}}) {
        MeterModel meter;
        meter.view = {
            .present = true, .shown = true, .fill = 0.5f, .zoneMin = zone.min, .zoneMax = zone.max};
        bool reached = false;
        int framesOutsideAfterReaching = 0;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const bool inZone = zone.min <= meter.view.fill && meter.view.fill <= zone.max;
            reached = reached || inZone;
            if (reached && !inZone) ++framesOutsideAfterReaching;
            meter.Frame(ReelHeld(meter.view, 0.2f, frame * kDt));
        }
        EXPECT_TRUE(reached) << zone.min;
        EXPECT_EQ(framesOutsideAfterReaching, 0) << zone.min << ".." << zone.max;
    }
}

TEST(AutoplayBurstTest, TheLineLoadAndAMissingMeterOverrideTheZone) {
    const MeterView belowZone{
        .present = true, .shown = true, .fill = 0.2f, .zoneMin = 0.4f, .zoneMax = 0.6f};
    EXPECT_TRUE(ReelHeld(belowZone, 0.5f, 3));
    EXPECT_FALSE(ReelHeld(belowZone, kLineLoadCeiling, 3)) << "a line near full load breaks";
    MeterView aboveZone = belowZone;
    aboveZone.fill = 0.55f;
    EXPECT_FALSE(ReelHeld(aboveZone, -1, 3));

    // The meter first shows on the first pull, so until then the bot pulls.
    const MeterView hidden{.present = true, .shown = false, .fill = 0, .zoneMin = 0, .zoneMax = 1};
    EXPECT_TRUE(ReelHeld(hidden, -1, 0.1));

    // No meter at all: a steady rhythm of pulls and pauses.
    const MeterView none;
    int held = 0;
    const int frames = static_cast<int>(kRhythmPeriodSeconds * 10 / kDt);
    for (int frame = 0; frame < frames; ++frame) held += ReelHeld(none, -1, frame * kDt) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(held) / frames, kRhythmHeldSeconds / kRhythmPeriodSeconds,
                0.02);
}

TEST(AutoplayScreenTest, HudTextsReadAsAPersonReadsThem) {
    const LootLabel loot = ParseLootText("Golden trout | Legendary | Shines like a coin | rare");
    EXPECT_EQ(loot.name, "Golden trout");
    EXPECT_EQ(loot.tier, "Legendary");
    EXPECT_EQ(ParseLootText("  Perch ").name, "Perch");
    EXPECT_EQ(ParseLootText("Perch").tier, "");

    EXPECT_EQ(ParseShownNumber("1,250"), 1250);
    EXPECT_EQ(ParseShownNumber("Coins: 300"), 300);
    EXPECT_EQ(ParseShownNumber("12X"), 12);
    EXPECT_EQ(ParseShownNumber("120 / 300"), 120);
    EXPECT_EQ(ParseShownNumber("no coins"), -1);

    EXPECT_EQ(ClockSecondsLeft("01:05:30"), 65);
    // The last counter is a running one, not the hundredths: it does not count as time left.
    EXPECT_EQ(ClockSecondsLeft("00:00:45"), 0);
    EXPECT_EQ(ClockSecondsLeft("Time"), -1);
}

TEST(AutoplayTimelineTest, OneLinePerEventWithTheGameTimeAndASummary) {
    std::ostringstream out;
    Timeline timeline(out);
    timeline.Cast(1.5, 1, 1.0);
    timeline.Bite(24.95, 1, {"Perch", "Common"}, 0.304f);
    timeline.Combo(28.7, 1, 5);
    timeline.LevelFailed(300, 2, "time ran out");
    std::vector<LevelRecord> levels(2);
    levels[0] = {.level = 1,
                 .complete = true,
                 .attempts = 1,
                 .loot = "Perch (Common, 0.30 kg)",
                 .bestCombo = 12,
                 .seconds = 41.06,
                 .coins = "50"};
    levels[1] = {.level = 2,
                 .complete = false,
                 .attempts = 3,
                 .loot = "",
                 .bestCombo = 0,
                 .seconds = 600,
                 .coins = ""};
    timeline.Summary(levels, 3,
                     {.gameSeconds = 641.06,
                      .realSeconds = 650.5,
                      .wallSeconds = 1.25,
                      .fullScreenAds = 2,
                      .bannersShown = 4,
                      .prices = ""},
                     false);
    EXPECT_EQ(out.str(),
              "    1.50s  level 1  cast: Fire1 held 1.00 s and released\n"
              "   24.95s  level 1  bite: Perch (Common, 0.30 kg)\n"
              "   28.70s  level 1  combo 5X (presentation: rare)\n"
              "  300.00s  level 2  level failed: time ran out\n"
              "autoplay stopped: 1 of 3 levels complete in 641.1 s of game time, 2 retried, best "
              "combo 12X\n"
              "  level 1: complete in 41.1 s, Perch (Common, 0.30 kg), best combo 12X, coins 50\n"
              "  level 2: not finished in 600.0 s (3 attempts), best combo 0X\n"
              "  ads seen: 2 full-screen, 4 banner shows; 650.5 s simulated in 1.25 s of wall "
              "time\n");
}

}  // namespace
}  // namespace app
