/*
 * Turns finished play records into the figures the report shows. Aggregate makes one pass over the
 * records, collecting raw sums, samples and tallies in a Gathering per bait and level, with
 * AddBite handling the bites. A second pass then turns those into rates, means, spreads and share
 * tests, so nothing derived exists until every record has been read. The groups sit in an ordered
 * map, which fixes the order of the levels in the result.
 */
#include "app/balance_stats.h"

#include <algorithm>
#include <map>

#include "app/balance_record.h"

namespace app {
namespace {

constexpr const char* kTiers[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
constexpr const char* kKinds[] = {"Fish", "Item"};

// Interpolates linearly between the two nearest samples, and needs them in ascending order. For 2,
// 4, 6 and q = 0.9 the position is 0.9 * 2 = 1.8, giving 4 + (6 - 4) * 0.8 = 5.6. Capping `above`
// keeps q = 1 inside the vector.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// Observed and expected counts per category name, in the categories' sorted order.
struct Tally {
    std::map<std::string, double> observed;
    std::map<std::string, double> expected;

    ShareTest Test() const {
        ShareTest test;
        // The map serves as a sorted set of the names from both sides, so a loot drawn but not
        // expected, or expected but never drawn, still gets a row, with 0 for the missing side.
        // The three vectors stay parallel.
        std::map<std::string, bool> names;
        for (const auto& [name, count] : observed) names[name] = true;
        for (const auto& [name, count] : expected) names[name] = true;
        for (const auto& [name, unused] : names) {
            test.categories.push_back(name);
            const auto o = observed.find(name);
            const auto e = expected.find(name);
            test.observed.push_back(o == observed.end() ? 0 : o->second);
            test.expected.push_back(e == expected.end() ? 0 : e->second);
        }
        test.test = ChiSquare(test.observed, test.expected);
        return test;
    }
};

// Working state for one bait and level: the figures themselves plus sums and samples that have to
// be divided or sorted once all plays are in.
struct Gathering {
    LevelFigures figures;
    Tally loot, tiers, kinds;
    std::map<std::string, WeightFigures> weights;
    std::map<std::string, double> placeSums;
    double comboSum = 0;
    double coinSum = 0;
    std::vector<double> seconds;
};

void AddBite(Gathering& g, const BiteRecord& bite, const std::vector<LootTable>& tables) {
    LevelFigures& f = g.figures;
    ++f.bites;
    f.waits.push_back(bite.wait);
    switch (bite.outcome) {
        case FightOutcome::Landed:
            ++f.landed;
            break;
        case FightOutcome::Escaped:
            ++f.escaped;
            break;
        // Other outcomes have no count here; line breaks and time-overs come from the level's own
        // totals in Aggregate.
        default:
            break;
    }
    if (bite.outcome != FightOutcome::Unended) f.fights.push_back(bite.fight);

    g.loot.observed[bite.loot] += 1;
    g.tiers.observed[TierLabel(bite.tier)] += 1;
    g.kinds.observed[KindLabel(bite.kind)] += 1;
    // Each bite adds its table's full set of shares, so expected counts grow with the bites even
    // when they draw from different tables. Three bites on shares of 0.75 and 0.25 expect 2.25 and
    // 0.75.
    if (bite.table >= 0 && bite.table < static_cast<int>(tables.size())) {
        for (const LootOdds& odds : tables[static_cast<size_t>(bite.table)]) {
            g.loot.expected[odds.name] += odds.share;
            g.tiers.expected[TierLabel(odds.tier)] += odds.share;
            g.kinds.expected[KindLabel(odds.kind)] += odds.share;
        }
    }

    WeightFigures& w = g.weights[bite.loot];
    // The first bite of a loot seeds the extremes; starting from 0 would leave the lowest weight
    // stuck there.
    if (w.count == 0) {
        w.loot = bite.loot;
        w.rangeMin = bite.minWeight;
        w.rangeMax = bite.maxWeight;
        w.lowest = w.highest = bite.weight;
    }
    ++w.count;
    w.lowest = std::min(w.lowest, bite.weight);
    w.highest = std::max(w.highest, bite.weight);
    if (bite.weight < bite.minWeight || bite.weight > bite.maxWeight) ++w.outside;
    const double span = bite.maxWeight - bite.minWeight;
    // A weight of 1.0 in 0.2 to 1.2 has place 0.8. A range without width counts as the middle,
    // which avoids dividing by zero.
    g.placeSums[bite.loot] += span > 0 ? (bite.weight - bite.minWeight) / span : 0.5;
}

}  // namespace

const char* TierLabel(int tier) {
    // The bound has to match the length of kTiers, as the 2 below has to match kKinds.
    return tier >= 0 && tier < 5 ? kTiers[tier] : "Unknown";
}

const char* KindLabel(int kind) {
    return kind >= 0 && kind < 2 ? kKinds[kind] : "Unknown";
}

// Takes its own copy to sort, so the caller's samples keep their order. No values give a spread of
// zeros.
Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    spread.count = static_cast<int>(values.size());
    double sum = 0;
    for (const double v : values) sum += v;
    spread.mean = sum / static_cast<double>(values.size());
    spread.median = Quantile(values, 0.5);
    spread.p90 = Quantile(values, 0.9);
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

BalanceFigures Aggregate(const std::vector<PlayRecord>& records,
                         const std::vector<std::string>& baits, const BalancePlaySetup& setup,
                         double wallSeconds) {
    BalanceFigures figures;
    figures.wallSeconds = wallSeconds;
    std::map<std::pair<size_t, int>, Gathering> gatherings;
    for (const PlayRecord& record : records) {
        ++figures.plays;
        figures.frames += record.frames;
        figures.gameSeconds += record.gameSeconds;
        // The index, not the name, is the first half of the group key, so levels come out in the
        // order the baits were given. A bait not in the list gets baits.size() and sorts last.
        const size_t baitIndex =
            static_cast<size_t>(std::find(baits.begin(), baits.end(), record.bait) - baits.begin());
        for (const LevelPlay& level : record.levels) {
            Gathering& g = gatherings[{baitIndex, level.level}];
            LevelFigures& f = g.figures;
            f.level = level.level;
            f.bait = record.bait;
            ++f.plays;
            f.complete += level.complete ? 1 : 0;
            f.attempts += level.attempts;
            f.lineBreaks += level.lineBreaks;
            f.timeOvers += level.timeOvers;
            f.bestCombo = std::max(f.bestCombo, level.bestCombo);
            g.comboSum += level.bestCombo;
            g.coinSum += level.coins;
            // Unfinished levels are left out, so the spread describes completion times only.
            if (level.complete) g.seconds.push_back(level.seconds);
            for (const BiteRecord& bite : level.bites) AddBite(g, bite, record.tables);
        }
        if (record.softLock) {
            SoftLockEntry entry;
            entry.seed = record.seed;
            entry.bait = record.bait;
            entry.level = record.softLock->level;
            entry.at = record.softLock->at;
            entry.what = record.softLock->what;
            // A copy of the run's setup with this play's bait put in, since both replay commands
            // take the bait from the setup.
            BalancePlaySetup replay = setup;
            replay.bait = record.bait;
            entry.replay = PlayReplayCommand(replay, record.seed, entry.level);
            entry.balanceReplay = BalanceReplayCommand(replay, record.seed);
            figures.softLocks.push_back(std::move(entry));
            Gathering& g = gatherings[{baitIndex, record.softLock->level}];
            ++g.figures.softLocks;
        }
    }
    for (auto& [key, g] : gatherings) {
        LevelFigures& f = g.figures;
        f.landingRate = f.bites > 0 ? static_cast<double>(f.landed) / f.bites : 0;
        f.wait = SpreadOf(f.waits);
        f.fight = SpreadOf(f.fights);
        f.seconds = SpreadOf(g.seconds);
        f.meanBestCombo = f.plays > 0 ? g.comboSum / f.plays : 0;
        f.meanCoins = f.plays > 0 ? g.coinSum / f.plays : 0;
        f.byLoot = g.loot.Test();
        f.byTier = g.tiers.Test();
        f.byKind = g.kinds.Test();
        for (auto& [name, w] : g.weights) {
            w.meanPlace = g.placeSums[name] / w.count;
            f.weights.push_back(w);
        }
        // The group is finished with by now, so its vectors are moved rather than copied.
        figures.levels.push_back(std::move(f));
    }
    // Soft-locks go by bait name, then seed, unlike the levels, which follow the order of `baits`.
    std::sort(figures.softLocks.begin(), figures.softLocks.end(),
              [](const SoftLockEntry& a, const SoftLockEntry& b) {
                  return a.bait != b.bait ? a.bait < b.bait : a.seed < b.seed;
              });
    return figures;
}

}  // namespace app
