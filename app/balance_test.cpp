// The balance report's own parts: the chi-square p-value against closed forms, the level range,
// a play record's trip through JSON, and the figures gathered from hand-made plays.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/balance_command.h"
#include "app/balance_record.h"
#include "app/balance_stats.h"
#include "app/chi_square.h"

namespace app {
namespace {

// Checks the function against formulas that need no series, for shapes 1, 1/2 and 5 and with x
// both below and above the shape.
TEST(ChiSquareTest, UpperGammaMatchesClosedFormsOnBothSidesOfItsSwitch) {
    // Q(1, x) = e^-x; Q(1/2, x) = erfc(sqrt x); Q(5, x) = e^-x (1 + x + x^2/2 + x^3/6 + x^4/24).
    auto q5 = [](double x) {
        return std::exp(-x) * (1 + x + x * x / 2 + x * x * x / 6 + x * x * x * x / 24);
    };
    struct Case {
        double a, x, expected;
    };
    // The tolerance adds an absolute and a relative part. At Q(1, 0.4), about 0.67, the relative
    // part rules and allows some 7e-10; for tiny tails the absolute 1e-12 takes over.
    for (const Case c : {Case{1, 0.4, std::exp(-0.4)}, Case{1, 7.5, std::exp(-7.5)},
                         Case{0.5, 0.3, std::erfc(std::sqrt(0.3))}, Case{0.5, 4, std::erfc(2.0)},
                         Case{5, 2, q5(2)}, Case{5, 9, q5(9)}, Case{5, 40, q5(40)}})
        EXPECT_NEAR(RegularizedUpperGamma(c.a, c.x), c.expected, 1e-12 + 1e-9 * c.expected)
            << c.a << ", " << c.x;
    // At x = 0 the upper tail is the whole distribution, so the result has to be exactly 1.
    EXPECT_EQ(RegularizedUpperGamma(3, 0), 1);
}

TEST(ChiSquareTest, PValuesOfTheTablesCriticalValues) {
    // The 5% and 1% points of the chi-square table.
    struct Case {
        double statistic;
        int dof;
        double p;
    };
    for (const Case c : {Case{3.841459, 1, 0.05}, Case{18.307038, 10, 0.05},
                         Case{13.276704, 4, 0.01}, Case{6.634897, 1, 0.01}}) {
        // The p-value of a chi-square statistic is Q(dof / 2, statistic / 2), so 3.841459 on one
        // degree of freedom becomes Q(0.5, 1.9207), about 0.05. The critical values carry six
        // decimals, hence the tolerance of 1e-6.
        const double p = RegularizedUpperGamma(c.dof / 2.0, c.statistic / 2.0);
        EXPECT_NEAR(p, c.p, 1e-6) << c.statistic;
    }

    // 60 and 40 where 50 and 50 were expected: (10^2 / 50) * 2 = 4 on one degree of freedom.
    const ChiSquareResult skewed = ChiSquare({60, 40}, {50, 50});
    EXPECT_DOUBLE_EQ(skewed.statistic, 4);
    EXPECT_EQ(skewed.degreesOfFreedom, 1);
    // Q(1/2, 4 / 2) = erfc(sqrt 2), about 0.0455.
    EXPECT_NEAR(skewed.pValue, std::erfc(std::sqrt(2.0)), 1e-12);

    // A category the content gives no share is left out of the degrees of freedom, unless it
    // was drawn: then the table is plainly wrong.
    EXPECT_EQ(ChiSquare({30, 30, 0}, {30, 30, 0}).degreesOfFreedom, 1);
    // Observed equals expected, so the statistic is 0 and the p-value exactly 1.
    EXPECT_EQ(ChiSquare({30, 30, 0}, {30, 30, 0}).pValue, 1);
    EXPECT_EQ(ChiSquare({30, 29, 1}, {30, 30, 0}).pValue, 0);
    // A single category leaves nothing free to vary.
    EXPECT_EQ(ChiSquare({12}, {12}).degreesOfFreedom, 0);
}

// Refused texts cover a reversed range, level 0, a missing end, trailing characters and an empty
// string.
TEST(BalanceLevelRangeTest, AcceptsARangeOrOneLevel) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    for (const Case c :
         {Case{"1-3", true, 1, 3}, Case{"4", true, 4, 4}, Case{"2-2", true, 2, 2},
          Case{"3-1", false, 0, 0}, Case{"0-2", false, 0, 0}, Case{"1-", false, 0, 0},
          Case{"1-3x", false, 0, 0}, Case{"", false, 0, 0}}) {
        BalancePlaySetup setup;
        // The default setup already spans levels 1 to 3, as the replay line at the end of the
        // stats test shows. Zeroing both ends keeps the "1-3" case from passing on the defaults.
        setup.firstLevel = setup.lastLevel = 0;
        EXPECT_EQ(ParseLevelRange(c.text, setup), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(setup.firstLevel, c.first) << c.text;
            EXPECT_EQ(setup.lastLevel, c.last) << c.text;
        }
    }
}

// A completed one-level play shared by the tests below, which count on its exact numbers. Its
// single table, index 0, gives a boot 0.25 and a Perch 0.75. Each bite lists wait, fight, outcome,
// loot, tier, kind, weight, the weight range's two ends and the table index.
PlayRecord SamplePlay(uint32_t seed) {
    PlayRecord play;
    play.seed = seed;
    play.gameSeconds = 100;
    play.frames = 6000;
    play.tables = {{{"Old boot", 0, 1, 0.25}, {"Perch", 0, 0, 0.75}}};
    LevelPlay& level = play.levels.emplace_back();
    level.level = 1;
    level.complete = true;
    level.attempts = 2;
    level.lineBreaks = 1;
    level.bestCombo = 7;
    level.seconds = 80;
    level.coins = 50;
    level.bites.push_back({2, 20, FightOutcome::LineBroke, "Perch", 0, 0, 1.0, 0.2, 1.2, 0});
    level.bites.push_back({4, 24, FightOutcome::Landed, "Old boot", 0, 1, 0.5, 0.5, 1.5, 0});
    return play;
}

// Fills in the bait and the soft-lock too, so the optional parts of a record make the trip as
// well.
TEST(BalanceRecordTest, APlayRecordComesBackFromItsJsonLineUnchanged) {
    PlayRecord play = SamplePlay(17);
    play.bait = "assets/bait/minnow.json";
    play.softLock = SoftLock{1, 130.5, "a Perch (Common) hooked 60 s ago is still not landed"};
    const std::string line = ToJson(play).dump();
    // Workers send one record per line and the parent splits the stream at newlines, so a newline
    // inside the text would cut a record in two.
    ASSERT_EQ(line.find('\n'), std::string::npos);
    PlayRecord back;
    std::string error;
    ASSERT_TRUE(FromJson(nlohmann::json::parse(line), back, error)) << error;
    EXPECT_EQ(ToJson(back), ToJson(play));
    EXPECT_EQ(back.levels.at(0).bites.at(1).outcome, FightOutcome::Landed);
    EXPECT_EQ(back.softLock->at, 130.5);

    // An unknown outcome has to be refused, and the error has to name the offending word.
    nlohmann::json broken = ToJson(play);
    broken["levels"][0]["bites"][0]["outcome"] = "vanished";
    EXPECT_FALSE(FromJson(broken, back, error));
    EXPECT_NE(error.find("vanished"), std::string::npos) << error;
}

// Aggregates one finished and one stuck play of the same bait and level, so both land in a single
// group and each figure can be worked out by hand.
TEST(BalanceStatsTest, FiguresPerLevelFromHandMadePlays) {
    PlayRecord stuck = SamplePlay(4);
    stuck.levels[0].complete = false;
    stuck.levels[0].attempts = 1;
    stuck.levels[0].lineBreaks = 0;
    stuck.levels[0].bestCombo = 3;
    stuck.levels[0].coins = 0;
    // The lone bite waits 6 s and is then fought for 60.02 s without an end, which puts the
    // soft-lock at 66.02 s.
    stuck.levels[0].bites = {{6, 60.02, FightOutcome::Unended, "Perch", 0, 0, 0.7, 0.2, 1.2, 0}};
    stuck.softLock = SoftLock{1, 66.02, "a Perch (Common) hooked 60 s ago is still not landed"};
    BalancePlaySetup setup;
    const BalanceFigures figures = Aggregate({SamplePlay(3), stuck}, {""}, setup, 2.0);

    EXPECT_EQ(figures.plays, 2);
    EXPECT_EQ(figures.frames, 12000);
    ASSERT_EQ(figures.levels.size(), 1u);
    const LevelFigures& level = figures.levels[0];
    EXPECT_EQ(level.plays, 2);
    EXPECT_EQ(level.complete, 1);
    EXPECT_EQ(level.attempts, 3);
    EXPECT_EQ(level.bites, 3);
    EXPECT_EQ(level.landed, 1);
    EXPECT_DOUBLE_EQ(level.landingRate, 1.0 / 3);
    EXPECT_EQ(level.lineBreaks, 1);
    EXPECT_EQ(level.softLocks, 1);
    // The unended fight is no fight time; every bite has its wait.
    EXPECT_EQ(level.fight.count, 2);
    // The two ended fights took 20 and 24 s. The median wait below is the middle one of 2, 4 and 6
    // s.
    EXPECT_DOUBLE_EQ(level.fight.mean, 22);
    EXPECT_EQ(level.wait.count, 3);
    EXPECT_DOUBLE_EQ(level.wait.median, 4);
    EXPECT_EQ(level.bestCombo, 7);
    // The mean is over each play's best, (7 + 3) / 2, while bestCombo keeps the larger. Coins
    // average (50 + 0) / 2.
    EXPECT_DOUBLE_EQ(level.meanBestCombo, 5);
    EXPECT_DOUBLE_EQ(level.meanCoins, 25);

    // Three bites on a 3:1 table: 2.25 Perch and 0.75 boots expected; 2 and 1 seen.
    ASSERT_EQ(level.byLoot.categories, (std::vector<std::string>{"Old boot", "Perch"}));
    EXPECT_DOUBLE_EQ(level.byLoot.expected[0], 0.75);
    EXPECT_DOUBLE_EQ(level.byLoot.expected[1], 2.25);
    EXPECT_DOUBLE_EQ(level.byLoot.observed[0], 1);
    // Both categories are off by 0.25, and 0.25 squared is 0.0625, divided by each one's expected
    // count.
    EXPECT_NEAR(level.byLoot.test.statistic, 0.0625 / 0.75 + 0.0625 / 2.25, 1e-12);
    ASSERT_EQ(level.byKind.categories, (std::vector<std::string>{"Fish", "Item"}));
    EXPECT_DOUBLE_EQ(level.byKind.expected[1], 0.75);

    // Perch drawn at 1.0 and 0.7 kg of 0.2 to 1.2: places 0.8 and 0.5.
    ASSERT_EQ(level.weights.size(), 2u);
    // Weights come out in name order, so "Old boot" is at 0 and Perch at 1.
    EXPECT_EQ(level.weights[1].loot, "Perch");
    EXPECT_DOUBLE_EQ(level.weights[1].meanPlace, 0.65);
    EXPECT_EQ(level.weights[1].outside, 0);

    ASSERT_EQ(figures.softLocks.size(), 1u);
    EXPECT_EQ(figures.softLocks[0].seed, 4u);
    EXPECT_EQ(figures.softLocks[0].level, 1);
    // The space after the level is part of the search, so a range such as "1-3" would not match:
    // this command replays just the stuck level.
    EXPECT_NE(figures.softLocks[0].replay.find("--seed 4 --levels 1 "), std::string::npos)
        << figures.softLocks[0].replay;

    // Another bait cannot be replayed by `reelcraft play`.
    PlayRecord baited = stuck;
    baited.bait = "assets/bait/minnow.json";
    const BalanceFigures withBait = Aggregate({baited}, {"assets/bait/minnow.json"}, setup, 1.0);
    ASSERT_EQ(withBait.softLocks.size(), 1u);
    EXPECT_EQ(withBait.softLocks[0].replay, "");
    // The balance line keeps the setup's whole level range and adds the bait.
    EXPECT_EQ(withBait.softLocks[0].balanceReplay,
              "reelcraft balance --replay 4 --levels 1-3 --bait assets/bait/minnow.json");
}

}  // namespace
}  // namespace app
