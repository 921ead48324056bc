#pragma once
// The balance report's figures, gathered from every play's record: per level and bait, the bite
// and fight times, the outcomes, the loot drawn against the shares the content gives it, the
// weights against their ranges, the combos and the coins; and every soft-lock with its seed.
#include <cstdint>
#include <string>
#include <vector>

#include "app/balance_play.h"
#include "app/balance_record.h"
#include "app/chi_square.h"

namespace app {

struct Spread {
    int count = 0;
    double mean = 0;
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};
Spread SpreadOf(std::vector<double> values);

// Observed counts against expected counts, per category, with the chi-square test of the two.
struct ShareTest {
    std::vector<std::string> categories;
    std::vector<double> observed;
    std::vector<double> expected;
    ChiSquareResult test;
};

struct WeightFigures {
    std::string loot;
    int count = 0;
    double rangeMin = 0;
    double rangeMax = 0;
    double lowest = 0;
    double highest = 0;
    // Where the draws sit in their range on average, 0 at its bottom, 1 at its top (0.5 for an
    // even draw).
    double meanPlace = 0;
    int outside = 0;  // draws outside the range
};

struct LevelFigures {
    int level = 0;
    std::string bait;
    int plays = 0;  // plays that reached the level
    int complete = 0;
    int attempts = 0;
    int bites = 0;
    int landed = 0;
    int lineBreaks = 0;
    int timeOvers = 0;
    int escaped = 0;
    int softLocks = 0;
    double landingRate = 0;  // landed per bite
    std::vector<double> waits;
    std::vector<double> fights;  // fights that ended (landed, broke, lost or escaped)
    Spread wait;
    Spread fight;
    Spread seconds;  // of completed levels
    int bestCombo = 0;
    double meanBestCombo = 0;
    double meanCoins = 0;
    ShareTest byLoot;
    ShareTest byTier;
    ShareTest byKind;
    std::vector<WeightFigures> weights;
};

struct SoftLockEntry {
    uint32_t seed = 0;
    std::string bait;
    int level = 0;
    double at = 0;
    std::string what;
    std::string replay;         // the `reelcraft play` line that replays it, "" when play cannot
    std::string balanceReplay;  // the `reelcraft balance --replay` line, always
};

struct BalanceFigures {
    int plays = 0;
    int64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::vector<LevelFigures> levels;  // by bait in the order given, then by level
    std::vector<SoftLockEntry> softLocks;
};

// `baits` in the order the run was given them ("" for the scene's own); `setup` is the run's,
// its bait aside.
BalanceFigures Aggregate(const std::vector<PlayRecord>& records,
                         const std::vector<std::string>& baits, const BalancePlaySetup& setup,
                         double wallSeconds);

const char* TierLabel(int tier);
const char* KindLabel(int kind);

}  // namespace app
