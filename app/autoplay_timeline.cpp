/*
 * Turns the bot's events into lines on the stream the Timeline was built with. Events inside a
 * level go through Note, which adds the time and level columns; clicks and ads go through Screen,
 * which leaves the level out. Nothing is remembered between calls, so Summary works entirely from
 * the level records and totals its caller gathered. The stream is held by reference and has to
 * outlive the Timeline.
 */
#include "app/autoplay_timeline.h"

#include <ostream>

#include <fmt/format.h>

namespace app {
namespace {

// The combo only chooses the presentation model, whatever was hooked; it changes at these counts.
std::string_view ComboNote(int combo) {
    // Matches exact counts, so 5X gets the rare note and 10X the legendary one, while 6X to 9X and
    // anything above 10X get none.
    if (combo == 10) return " (presentation: legendary)";
    if (combo == 5) return " (presentation: rare)";
    return "";
}

}  // namespace

// The time is right-aligned in eight characters with two decimals, so 1.5 prints as four spaces
// and 1.50, and the columns line up as far as 99999.99 s. Flushing after the line keeps the
// narration complete up to the last event if the run stops early.
void Timeline::Note(double time, int level, std::string_view what) {
    out_ << fmt::format("{:8.2f}s  level {}  {}\n", time, level, what);
    out_.flush();
}

void Timeline::LevelStarted(double time, int level, int attempt, std::string_view coins) {
    std::string what = attempt > 1 ? fmt::format("start, attempt {}", attempt) : "start";
    if (!coins.empty()) what += fmt::format(" (coins {})", coins);
    Note(time, level, what);
}

void Timeline::Cast(double time, int level, double heldSeconds) {
    Note(time, level, fmt::format("cast: Fire1 held {:.2f} s and released", heldSeconds));
}

void Timeline::FloatOnWater(double time, int level, float distance) {
    Note(time, level, fmt::format("float on the water, {:.1f} m out", distance));
}

void Timeline::FloatAshore(double time, int level) {
    Note(time, level, "float came down off the water: reeling it back to cast again");
}

std::string Timeline::LootDescription(const LootLabel& loot, float weight) {
    // A loot without a name reads as "something", and one without a tier loses the tier and its
    // comma: an empty label at 0.5 kg gives "something (0.50 kg)".
    const std::string_view name = loot.name.empty() ? std::string_view("something") : loot.name;
    if (loot.tier.empty()) return fmt::format("{} ({:.2f} kg)", name, weight);
    return fmt::format("{} ({}, {:.2f} kg)", name, loot.tier, weight);
}

void Timeline::Bite(double time, int level, const LootLabel& loot, float weight) {
    Note(time, level, "bite: " + LootDescription(loot, weight));
}

void Timeline::Combo(double time, int level, int combo) {
    Note(time, level, fmt::format("combo {}X{}", combo, ComboNote(combo)));
}

void Timeline::AutomaticPull(double time, int level) {
    Note(time, level, "automatic pull: the fish is spent, the reel takes over");
}

void Timeline::Landed(double time, int level, std::string_view loot) {
    Note(time, level, fmt::format("landed {}", loot));
}

void Timeline::LevelComplete(double time, int level, std::string_view coins) {
    Note(time, level,
         coins.empty() ? std::string("level complete")
                       : fmt::format("level complete, coins {}", coins));
}

void Timeline::Claimed(double time, int level, bool withVideo) {
    Note(time, level, withVideo ? "reward claimed with the video" : "reward claimed");
}

void Timeline::Screen(double time, std::string_view what) {
    out_ << fmt::format("{:8.2f}s  {}\n", time, what);
    out_.flush();
}

void Timeline::Click(double time, std::string_view label) {
    Screen(time, fmt::format("click \"{}\"", label));
}

void Timeline::Ad(double time, std::string_view format, std::string_view action) {
    Screen(time, fmt::format("ad: {} {}", format, action));
}

void Timeline::NextLevel(double time, int level) {
    Note(time, level, "Next: on to the next level");
}

void Timeline::LevelFailed(double time, int level, std::string_view why) {
    Note(time, level, fmt::format("level failed: {}", why));
}

void Timeline::Retry(double time, int level) {
    Note(time, level, "Retry");
}

void Timeline::GaveUp(double time, int level, std::string_view why) {
    Note(time, level, fmt::format("gave up: {}", why));
}

void Timeline::Summary(const std::vector<LevelRecord>& levels, int levelsAsked,
                       const SessionTotals& totals, bool succeeded) {
    const double gameSeconds = totals.gameSeconds;
    int complete = 0;
    int failures = 0;
    int bestCombo = 0;
    for (const LevelRecord& level : levels) {
        if (level.complete) ++complete;
        // The first try is part of attempts, so records with 1 and 3 attempts add 0 and 2, giving
        // "2 retried".
        failures += level.attempts - 1;
        if (level.bestCombo > bestCombo) bestCombo = level.bestCombo;
    }
    // levelsAsked comes from the caller because levels may hold fewer records: two records, one of
    // them complete, out of three asked read "1 of 3".
    out_ << fmt::format(
        "autoplay {}: {} of {} levels complete in {:.1f} s of game time, {} retried, best combo "
        "{}X\n",
        succeeded ? "done" : "stopped", complete, levelsAsked, gameSeconds, failures, bestCombo);
    // Each optional part brings its own comma or brackets, so an empty loot or coin text leaves no
    // gap in the line.
    for (const LevelRecord& level : levels) {
        std::string line = fmt::format("  level {}: {} in {:.1f} s", level.level,
                                       level.complete ? "complete" : "not finished", level.seconds);
        if (level.attempts > 1) line += fmt::format(" ({} attempts)", level.attempts);
        if (!level.loot.empty()) line += ", " + level.loot;
        line += fmt::format(", best combo {}X", level.bestCombo);
        if (!level.coins.empty()) line += ", coins " + level.coins;
        out_ << line << '\n';
    }
    out_ << fmt::format(
        "  ads seen: {} full-screen, {} banner shows; {:.1f} s simulated in {:.2f} s of wall "
        "time\n",
        totals.fullScreenAds, totals.bannersShown, totals.realSeconds, totals.wallSeconds);
    // The rods bought are reported only together with prices, so a run that read none ends with
    // the ads line.
    if (!totals.prices.empty())
        out_ << fmt::format("  tackle shop prices read: {}; rods bought: {}\n", totals.prices,
                            totals.rodsBought);
    out_.flush();
}

}  // namespace app
