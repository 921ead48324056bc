// Scalar helpers (mathf.h).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace engine {
namespace {

// Evaluated while compiling, so these also prove that the helpers work in constant expressions; a
// wrong result stops the build.
static_assert(Clamp(5, 0, 3) == 3);
static_assert(Clamp(-1.0f, 0.0f, 1.0f) == 0.0f);
static_assert(Clamp01(0.25f) == 0.25f);
// t = 2 is clamped to 1, where b is returned as is.
static_assert(Lerp(0.0f, 10.0f, 2.0f) == 10.0f);
static_assert(MoveTowards(0.0f, 1.0f, 5.0f) == 1.0f);
static_assert(Sign(0.0f) == 1.0f && Sign(-0.0f) == 1.0f && Sign(-2.0f) == -1.0f);
static_assert(kRad2Deg == 57.29578f);

TEST(Mathf, Constants) {
    EXPECT_NEAR(kDeg2Rad * 180.0f, 3.14159265f, 1e-6f);
    // Both constants are rounded, so their product is compared within a few float steps, not
    // exactly.
    EXPECT_FLOAT_EQ(kDeg2Rad * kRad2Deg, 1.0f);
    EXPECT_TRUE(std::isinf(kInfinity));
    EXPECT_GT(kInfinity, 0.0f);
    EXPECT_GT(kEpsilon, 0.0f);
}

TEST(Mathf, ClampOverloads) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    EXPECT_EQ(Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    // Mixed float and int arguments pick float and are not ambiguous.
    EXPECT_EQ(Clamp(1.5f, 0, 1), 1.0f);
    // Computing in int would truncate 0.5 to 0.
    EXPECT_EQ(Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Clamp(2, 0.0f, 1.5f), 1.5f);
    EXPECT_EQ(Clamp01(-3.0f), 0.0f);
    EXPECT_EQ(Clamp01(3.0f), 1.0f);
    EXPECT_EQ(Clamp01(0.75f), 0.75f);
}

TEST(Mathf, LerpAndInverseLerp) {
    struct Case {
        float a, b, t, lerp, unclamped;
    };
    // The last two columns differ only where t is outside [0, 1]: t = 2 gives 10 clamped but 20
    // unclamped.
    const Case cases[] = {
        {0, 10, 0.5f, 5, 5}, {0, 10, 0, 0, 0},           {0, 10, 1, 10, 10},   {0, 10, 2, 10, 20},
        {0, 10, -1, 0, -10}, {10, 0, 0.25f, 7.5f, 7.5f}, {-4, 4, 0.75f, 2, 2},
    };
    for (const Case& c : cases) {
        // Failures inside the loop print this text, which tells the table row they belong to.
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    // Exact at the far end even when a + (b - a) would round.
    EXPECT_EQ(Lerp(0.1f, 1e8f, 1.0f), 1e8f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 25), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 5), 0.0f);
    // A descending range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12.5f), 0.75f);
    // Equal ends take the early 0, which avoids dividing 0 by 0.
    EXPECT_EQ(InverseLerp(3, 3, 3), 0.0f);
}

TEST(Mathf, MoveTowardsLandsOnTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // With maxDelta -2 the distance 10 is not within reach, so the step is 0 + 1 * -2 = -2, away
    // from the target.
    const Case cases[] = {
        {0, 10, 3, 3},   {0, 10, 10, 10},          {0, 10, 15, 10},
        {10, 0, 4, 6},   {0.1f, 0.3f, 0.5f, 0.3f}, {5, 5, 1, 5},
        {0, 10, -2, -2}, {-1, -3, 0.5f, -1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    // Stepping repeatedly reaches the target exactly, never past it.
    float v = 0.0f;
    int steps = 0;
    // The step limit ends the loop even if v never becomes exactly 1.
    while (v != 1.0f && steps < 100) {
        v = MoveTowards(v, 1.0f, 0.3f);
        EXPECT_LE(v, 1.0f);
        ++steps;
    }
    EXPECT_EQ(v, 1.0f);
    // Three steps come to about 0.9; the remaining 0.1 is within 0.3, so the fourth returns the
    // target itself.
    EXPECT_EQ(steps, 4);
}

TEST(Mathf, Repeat) {
    struct Case {
        float t, length, expected;
    };
    // Negative t wraps upwards because floor rounds down: for -1 and length 3, floor(-1/3) = -1
    // and -1 + 3 = 2, where std::fmod would give -1.
    const Case cases[] = {
        {5, 3, 2}, {-1, 3, 2}, {3, 3, 0}, {0, 3, 0}, {7.5f, 2.5f, 0}, {-7, 360, 353}, {725, 360, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-5f);
    }
    // Rounding never pushes it outside [0, length].
    const float r = Repeat(-1e-8f, 360.0f);
    EXPECT_GE(r, 0.0f);
    // The upper bound is inclusive: -1e-8 + 360 rounds to 360 in float.
    EXPECT_LE(r, 360.0f);
}

TEST(Mathf, PingPongIsATriangleWave) {
    struct Case {
        float t, length, expected;
    };
    // For t = 5 and length 2, Repeat(5, 4) = 1 and 2 - |1 - 2| = 1. Negative t mirrors: -3 also
    // wraps to 1.
    const Case cases[] = {
        {0, 2, 0}, {0.5f, 2, 0.5f}, {1, 2, 1},  {2, 2, 2},  {2.5f, 2, 1.5f}, {3, 2, 1},
        {4, 2, 0}, {5, 2, 1},       {-1, 2, 1}, {-3, 2, 1}, {6.5f, 3, 0.5f}, {4.5f, 3, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "PingPong(" << c.t << ", " << c.length << ")");
        EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f);
    }
}

TEST(Mathf, DeltaAngleIsShortestInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // Half turns give -180 in both directions. For 1000 to 1 the difference -999 gains three
    // turns, 1080, and becomes 81.
    const Case cases[] = {
        {0, 90, 90},     {0, -90, -90},       {0, 179, 179},         {0, 181, -179},
        {0, 180, -180},  {0, -180, -180},     {180, 0, -180},        {90, -90, -180},
        {10, 370, 0},    {350, 10, 20},       {10, 350, -20},        {0, 540, -180},
        {0, -540, -180}, {0, 360, 0},         {720, 0, 0},           {-170, 170, -20},
        {170, -170, 20}, {0, 179.5f, 179.5f}, {0, -179.5f, -179.5f}, {1000, 1, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "DeltaAngle(" << c.current << ", " << c.target << ")");
        const float d = DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f);
        EXPECT_GE(d, -180.0f);
        EXPECT_LT(d, 180.0f);
    }
}

TEST(Mathf, LerpAngleAndMoveTowardsAngle) {
    // The short way is +20, so halfway is 350 + 10 = 360, which is left unwrapped.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(LerpAngle(0, 90, 2.0f), 90, 1e-4f);  // t clamped
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10.0f);  // within reach: returns target itself
    EXPECT_NEAR(MoveTowardsAngle(0, 90, 30), 30, 1e-4f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, deltaTime;
    };
    // The rows vary the time step, cap the speed, start at rest on the target, and start moving
    // towards or away from it. A smoothTime of 0 is raised to 0.0001, which keeps omega finite.
    const Case cases[] = {
        {0, 10, 0, 0.3f, kInfinity, 1.0f / 60},
        {10, 0, 0, 0.3f, kInfinity, 1.0f / 60},
        {0, 10, 0, 1.0f, kInfinity, 1.0f / 30},
        {0, 10, 0, 0.1f, kInfinity, 0.5f},
        {-5, 5, 0, 0.5f, 4.0f, 1.0f / 60},
        {0, 100, 0, 0.2f, kInfinity, 0.1f},
        {0, 10, 50, 0.3f, kInfinity, 1.0f / 60},
        {0, 10, -20, 0.3f, kInfinity, 1.0f / 60},
        {3, 3, 0, 0.3f, kInfinity, 1.0f / 60},
        {0, 1, 0, 0.0f, kInfinity, 1.0f / 60},
        // Already rushing towards the target: the spring alone would overshoot to ~14.5.
        {0, 10, 200, 0.3f, kInfinity, 1.0f / 60},
        {10, 0, -200, 0.3f, kInfinity, 1.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.current << " -> " << c.target << " smooth " << c.smoothTime << " max "
                     << c.maxSpeed << " dt " << c.deltaTime << " v0 " << c.velocity);
        float x = c.current;
        float v = c.velocity;
        // Multiplying by dir lets one set of checks serve both directions: a positive product
        // means past the target or moving towards it.
        const float dir = c.target >= c.current ? 1.0f : -1.0f;
        // A start velocity away from the target, as in the -20 row, first carries x backwards, so
        // the check for steady progress is skipped there.
        const bool startedTowards = v * dir >= 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const float prev = x;
            // v is passed by reference and carries the spring's state from step to step.
            x = SmoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, c.deltaTime);
            // ASSERT ends the test at once, since a NaN would spoil every later step.
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_TRUE(std::isfinite(v));
            // Never beyond the target.
            EXPECT_LE((x - c.target) * dir, 1e-4f) << "step " << i;
            if (std::isfinite(c.maxSpeed)) {
                // At speed 4 and a step of 1/60 the limit is about 0.067 per step, plus slack for
                // rounding.
                EXPECT_LE(std::fabs(x - prev), c.maxSpeed * c.deltaTime * 1.01f + 1e-5f);
            }
            if (startedTowards) {
                EXPECT_GE((x - prev) * dir, -1e-6f) << "step " << i;
            }
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampEdgeCases) {
    // Nonzero, so that an untouched velocity can be told from one reset to 0.
    float v = 2.0f;
    // A zero time step changes nothing and does not poison the velocity.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.3f, kInfinity, 0.0f), 1.0f);
    EXPECT_EQ(v, 2.0f);
    v = 0.0f;
    // On the target both sides of the overshoot test are false and so equal; the target is
    // returned and the velocity becomes 0 / 0.02 = 0.
    EXPECT_EQ(SmoothDamp(5.0f, 5.0f, v, 0.3f, kInfinity, 0.02f), 5.0f);
    EXPECT_EQ(v, 0.0f);
    // Roughly smoothTime to get most of the way.
    float x = 0.0f;
    v = 0.0f;
    // Sixty steps make one second, equal to smoothTime. An exact critically damped spring with
    // omega = 2 would be at 1 - 3 * e^-2, about 0.59, well between the bounds.
    for (int i = 0; i < 60; ++i) x = SmoothDamp(x, 1.0f, v, 1.0f, kInfinity, 1.0f / 60);
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.8f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float angle = 350.0f;
    float v = 0.0f;
    float prev = angle;
    for (int i = 0; i < 600; ++i) {
        // Each call recomputes the target relative to angle: from 350 it is 350 + 20 = 370, so
        // angle runs past 360 without wrapping.
        angle = SmoothDampAngle(angle, 10.0f, v, 0.2f, kInfinity, 1.0f / 60);
        EXPECT_GE(angle, prev - 1e-4f);  // goes up through 360, not down through 180
        EXPECT_LE(angle, 370.0f + 1e-3f);
        prev = angle;
    }
    // Compared through DeltaAngle because angle ends near 370, a full turn above 10.
    EXPECT_NEAR(DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, RoundingToIntegers) {
    struct Case {
        float f;
        int floor, ceil, round;
    };
    // The rows with 0.49999997 and 2.5000002 lie just beside ties. Adding 0.5 to the first in
    // float would round up to 1; Round adds in double and gets 0.
    const Case cases[] = {
        {0.5f, 0, 1, 0},        {1.5f, 1, 2, 2},       {2.5f, 2, 3, 2},     {3.5f, 3, 4, 4},
        {-0.5f, -1, 0, 0},      {-1.5f, -2, -1, -2},   {-2.5f, -3, -2, -2}, {2.4f, 2, 3, 2},
        {2.6f, 2, 3, 3},        {-2.6f, -3, -2, -3},   {0.0f, 0, 0, 0},     {7.0f, 7, 7, 7},
        {0.49999997f, 0, 1, 0}, {2.5000002f, 2, 3, 3}, {-7.0f, -7, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.f);
        EXPECT_EQ(FloorToInt(c.f), c.floor);
        EXPECT_EQ(CeilToInt(c.f), c.ceil);
        EXPECT_EQ(RoundToInt(c.f), c.round);
    }
    EXPECT_EQ(Round(2.5f), 2.0f);
    // floor(-3.5 + 0.5) = -3 is odd and exactly 0.5 above the input, so the tie moves down to -4.
    EXPECT_EQ(Round(-3.5f), -4.0f);
    // Out of range saturates instead of being undefined.
    EXPECT_EQ(FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(-1e20f), std::numeric_limits<int>::min());
    // Round passes NaN through unchanged, and the conversion to int then turns it into 0.
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignAbsMinMaxApproximately) {
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.001f), -1.0f);
    EXPECT_EQ(Abs(-2.0f), 2.0f);
    EXPECT_EQ(Abs(-2), 2);
    EXPECT_EQ(Min(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(Max(2, 3), 3);
    // Mixed int and float arguments are not ambiguous and compute in float.
    EXPECT_EQ(Max(0, -2.5f), 0.0f);
    // In int, 0.5 would be truncated to 0.
    EXPECT_EQ(Min(1, 0.5f), 0.5f);
    EXPECT_EQ(Max(2.5f, 1), 2.5f);
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance scales with the larger value, here about 0.001.
    EXPECT_TRUE(Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // The comparison is strict, so equal zeros pass only thanks to the 8 * FLT_MIN floor; the
    // scaled part is 0.
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(0.0f, 1e-7f));  // relative: near zero it is nearly exact
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 2.0f), 10.0f);
}

}  // namespace
}  // namespace engine
