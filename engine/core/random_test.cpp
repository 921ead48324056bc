/*
 * Checks the random source in two ways: scripted unit values pin the exact mapping of each kind of
 * draw, and fixed seeds check pinned sequences, bounds and spread. Because the seeds are fixed,
 * the statistical tests give the same result on each run, and their tolerances only need to fit
 * the chosen seed. Several tests also follow ScriptedLeft and DrawCount to show how many unit
 * draws a call used.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

// Replays and scenario results depend on these exact numbers; a change here breaks saved runs.
TEST(RandomTest, SequencesArePinnedPerSeed) {
    Random byDefault;
    EXPECT_EQ(byDefault.Value(), 0.81472373f);
    EXPECT_EQ(byDefault.Value(), 0.135476962f);
    EXPECT_EQ(byDefault.Value(), 0.905791938f);

    Random seeded(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(seeded.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35}));

    // Reseeding with the same number restarts the sequence, so the first value comes round again.
    seeded.Seed(42);
    EXPECT_EQ(seeded.Range(0, 100), 42);
}

TEST(RandomTest, ScriptedValuesMapOntoEachDraw) {
    // For the integer columns, u is scaled by the span and floored: 0.25 in Range(-3, 3) gives
    // floor(1.5) = 1, so -2. At u = 1 the product equals the span and is held to the last value, 3
    // for Range(0, 4).
    const struct {
        float u;
        float value;
        float range2to4;
        float rangeDown;  // Range(10, 0)
        int int0to4;
        int intMinus3to3;
    } cases[] = {
        {0.0f, 0.0f, 2.0f, 10.0f, 0, -3},  {0.25f, 0.25f, 2.5f, 7.5f, 1, -2},
        {0.5f, 0.5f, 3.0f, 5.0f, 2, 0},    {0.999f, 0.999f, 3.998f, 0.01f, 3, 2},
        {1.0f, 1.0f, 4.0f, 0.0f, 3, 2},    {1.5f, 1.0f, 4.0f, 0.0f, 3, 2},  // clamped into [0, 1]
        {-0.5f, 0.0f, 2.0f, 10.0f, 0, -3},
    };
    for (const auto& c : cases) {
        Random random;
        // One value for each of the five draws below, so ScriptedLeft must end at 0.
        random.Script({c.u, c.u, c.u, c.u, c.u});
        EXPECT_EQ(random.Value(), c.value) << c.u;
        EXPECT_FLOAT_EQ(random.Range(2.0f, 4.0f), c.range2to4) << c.u;
        // An absolute tolerance is needed because 10 - 9.99 cancels most digits, leaving a
        // rounding error that is large relative to 0.01.
        EXPECT_NEAR(random.Range(10.0f, 0.0f), c.rangeDown, 1e-5f) << c.u;
        EXPECT_EQ(random.Range(0, 4), c.int0to4) << c.u;
        EXPECT_EQ(random.Range(-3, 3), c.intMinus3to3) << c.u;
        EXPECT_EQ(random.ScriptedLeft(), 0u);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEndsExactly) {
    Random random;
    random.Script({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(random.Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(random.Range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(random.Range(-3.3f, 1e-3f), -3.3f);
    EXPECT_EQ(random.Range(-3.3f, 1e-3f), 1e-3f);
}

TEST(RandomTest, ScriptIsConsumedInOrderAndLeavesTheGeneratorWhereItWas) {
    Random plain(7);
    Random scripted(7);
    scripted.Script({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(scripted.ScriptedLeft(), 3u);
    EXPECT_EQ(scripted.Value(), 0.1f);
    EXPECT_EQ(scripted.ScriptedLeft(), 2u);

    // A new script replaces what was left.
    scripted.Script({0.9f});
    EXPECT_EQ(scripted.ScriptedLeft(), 1u);
    scripted.Seed(7);  // reseeding keeps the script
    EXPECT_EQ(scripted.Value(), 0.9f);
    EXPECT_EQ(scripted.ScriptedLeft(), 0u);

    // Only the scripted 0.9 was drawn since the reseed, so equal values show that it took nothing
    // from the generator.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scripted.Value(), plain.Value());
    // Two scripted draws plus five generated ones; Seed does not reset the count.
    EXPECT_EQ(scripted.DrawCount(), 7u);
}

TEST(RandomTest, DrawCountCountsUnitDraws) {
    Random random;
    random.Value();
    random.Range(1.0f, 2.0f);
    random.Range(0, 10);
    // A span of one has a single possible result but still uses a draw.
    random.Range(0, 1);
    EXPECT_EQ(random.DrawCount(), 4u);
    random.Range(5, 5);  // empty range: nothing drawn
    random.Range(5, 2);
    EXPECT_EQ(random.DrawCount(), 4u);
}

TEST(RandomTest, IntRangeCoversEveryValueEvenly) {
    Random random(123);
    std::map<int, int> counts;
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) ++counts[random.Range(-2, 5)];
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 4);
    // About 10000 hits are expected per value with a standard deviation near 93, so 400 is more
    // than four deviations.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, draws / 7, 400) << value;

    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(3, 4), 3);
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random random(9);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which fits uint32_t but not int, hence the 64-bit subtraction in
        // Range.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);

    random.Script({1.0f});
    // Here floor(u * span) is 4294967295, held to 4294967294; added to INT_MIN that gives INT_MAX
    // - 1.
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(RandomTest, FloatDrawsStayInsideTheirRangeAndSpreadOverIt) {
    Random random(5);
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0.0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        const float r = random.Range(4.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 4.0f);
    }
    // About 20 of the 20000 draws should fall in each outer thousandth.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(RandomTest, ScriptedPointsMapEachAxisAndRetryOutsidePoints) {
    Random random;
    // The pairs map to (0.5, 0), then (1, 1), which is rejected, then (-0.5, 0): three attempts,
    // six draws.
    random.Script({0.75f, 0.5f, 1.0f, 1.0f, 0.25f, 0.5f});
    const Vector2 first = random.InsideUnitCircle();
    EXPECT_EQ(first.x, 0.5f);
    EXPECT_EQ(first.y, 0.0f);
    const Vector2 retried = random.InsideUnitCircle();  // (1, 1) lies outside
    EXPECT_EQ(retried.x, -0.5f);
    EXPECT_EQ(retried.y, 0.0f);
    EXPECT_EQ(random.DrawCount(), 6u);

    // The triples map to (1, 0, 0), accepted because its length is exactly 1, then (-1, -1, -1),
    // rejected, then (0, 0, -1). These nine draws bring the count from 6 to 15.
    random.Script({1.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f});
    const Vector3 onSurface = random.InsideUnitSphere();
    EXPECT_EQ(onSurface.x, 1.0f);
    EXPECT_EQ(onSurface.y, 0.0f);
    const Vector3 retried3 = random.InsideUnitSphere();  // (-1, -1, -1) lies outside
    EXPECT_EQ(retried3.x, 0.0f);
    EXPECT_EQ(retried3.z, -1.0f);
    EXPECT_EQ(random.DrawCount(), 15u);
    EXPECT_EQ(random.ScriptedLeft(), 0u);
}

TEST(RandomTest, PointsFillTheUnitCircleAndSphereUniformly) {
    Random random(77);
    const int draws = 20000;
    int innerCircle = 0;
    int innerSphere = 0;
    Vector3 sum;
    for (int i = 0; i < draws; ++i) {
        const Vector2 c = random.InsideUnitCircle();
        ASSERT_LE(c.SqrLength(), 1.0f);
        innerCircle += c.SqrLength() <= 0.25f;
        const Vector3 s = random.InsideUnitSphere();
        ASSERT_LE(s.SqrLength(), 1.0f);
        innerSphere += s.SqrLength() <= 0.25f;
        sum += s;
    }
    // Half the radius holds a quarter of the disc and an eighth of the ball.
    EXPECT_NEAR(innerCircle / double(draws), 0.25, 0.015);
    EXPECT_NEAR(innerSphere / double(draws), 0.125, 0.015);
    // The mean of each axis should be near 0; its standard error is about 0.003, as a coordinate
    // in the unit ball has variance 1/5.
    EXPECT_NEAR(sum.x / draws, 0.0, 0.02);
    EXPECT_NEAR(sum.y / draws, 0.0, 0.02);
    EXPECT_NEAR(sum.z / draws, 0.0, 0.02);
}

}  // namespace
}  // namespace engine
