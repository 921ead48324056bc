// Vector2 and Vector3.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"

namespace engine {
namespace {

// These checks run in the compiler, so a wrong result stops the build, and so does removing
// constexpr from one of the functions used here.
static_assert(Vector3{1, 2, 3} + Vector3{1, 1, 1} == Vector3{2, 3, 4});
// Pins the left-handed convention that the sign of SignedAngle depends on.
static_assert(Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
static_assert(Dot(Vector2{1, 2}, Vector2{3, 4}) == 11.0f);
static_assert(ToVector3(Vector2{1, 2}) == Vector3{1, 2, 0});
static_assert(ToVector2(Vector3{1, 2, 3}) == Vector2{1, 2});

// Each argument is copied into a local, so it is evaluated once even though it is both compared
// and printed. The do/while wrapper makes the macro a single statement that is usable after an
// unbraced if. An argument that itself mentions a_ or e_ would bind to the macro's locals.
#define EXPECT_VEC3_NEAR(actual, expected, tol)                                         \
    do {                                                                                \
        const Vector3 a_ = (actual), e_ = (expected);                                   \
        EXPECT_TRUE(ApproxEqual(a_, e_, tol)) << "actual " << a_ << " expected " << e_; \
    } while (0)
#define EXPECT_VEC2_NEAR(actual, expected, tol)                                         \
    do {                                                                                \
        const Vector2 a_ = (actual), e_ = (expected);                                   \
        EXPECT_TRUE(ApproxEqual(a_, e_, tol)) << "actual " << a_ << " expected " << e_; \
    } while (0)

// One vector is carried through the compound operators, so the order of the statements matters:
// (1, 2), (2, 3), (1, 2), (3, 6) and back to (1, 2). Small integers and halves are exact in float,
// which is why EXPECT_EQ can be used.
TEST(Vector2, ArithmeticAndIndexing) {
    Vector2 v{1, 2};
    EXPECT_EQ(v + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(v - Vector2(3, 4), Vector2(-2, -2));
    EXPECT_EQ(-v, Vector2(-1, -2));
    EXPECT_EQ(v * 2.0f, Vector2(2, 4));
    EXPECT_EQ(2.0f * v, Vector2(2, 4));
    EXPECT_EQ(v / 2.0f, Vector2(0.5f, 1));
    v += Vector2(1, 1);
    EXPECT_EQ(v, Vector2(2, 3));
    v -= Vector2(1, 1);
    v *= 3.0f;
    EXPECT_EQ(v, Vector2(3, 6));
    v /= 3.0f;
    EXPECT_EQ(v, Vector2(1, 2));
    // 2.0001f is a different float from 2, so this fails if == ever gains a tolerance of that
    // size.
    EXPECT_NE(v, Vector2(1, 2.0001f));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    // Goes through the non-const operator[], which must return a reference to the member and not a
    // copy.
    v[1] = 5.0f;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(Vector2(), Vector2::Zero());
    EXPECT_EQ(Vector2::Up(), Vector2(0, 1));
    EXPECT_EQ(Vector2::Down(), Vector2(0, -1));
    EXPECT_EQ(Vector2::Left(), Vector2(-1, 0));
    EXPECT_EQ(Vector2::Right(), Vector2(1, 0));
    EXPECT_EQ(Vector2::One(), Vector2(1, 1));
}

TEST(Vector2, LengthNormalizeAndHelpers) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Length(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).SqrLength(), 25.0f);
    EXPECT_VEC2_NEAR(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f), 1e-6f);
    // A length equal to the threshold still counts as zero, because Normalized tests len >
    // kEpsilon.
    EXPECT_EQ(Vector2(1e-5f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2(9e-6f, 0).Normalized(), Vector2::Zero());
    EXPECT_VEC2_NEAR(Vector2(2e-5f, 0).Normalized(), Vector2(1, 0), 1e-6f);
    Vector2 v{0, -7};
    v.Normalize();
    // Exact comparison works here because the root of 49 is exactly 7 and -7 / 7 is exactly -1.
    EXPECT_EQ(v, Vector2(0, -1));
    EXPECT_FLOAT_EQ(Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_VEC2_NEAR(Lerp(Vector2(0, 0), Vector2(10, 20), 0.5f), Vector2(5, 10), 1e-6f);
    // t = 3 is clamped to 1 and gives the end point, whereas LerpUnclamped below extrapolates to
    // twice the distance.
    EXPECT_EQ(Lerp(Vector2(0, 0), Vector2(10, 20), 3.0f), Vector2(10, 20));
    EXPECT_EQ(LerpUnclamped(Vector2(0, 0), Vector2(10, 20), 2.0f), Vector2(20, 40));
    // The distance is 5 and the allowed step 10, so the target itself comes back and can be
    // compared exactly.
    EXPECT_EQ(MoveTowards(Vector2(0, 0), Vector2(3, 4), 10.0f), Vector2(3, 4));
    EXPECT_VEC2_NEAR(MoveTowards(Vector2(0, 0), Vector2(3, 4), 1.0f), Vector2(0.6f, 0.8f), 1e-6f);
    EXPECT_NEAR(Angle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vector2(1, 0), Vector2(-1, 0)), 180.0f, 1e-4f);
    // A zero vector makes the product of the lengths 0, below the 1e-15 cutoff, so the result is a
    // plain 0 and not the NaN of 0 / 0.
    EXPECT_EQ(Angle(Vector2(0, 0), Vector2(0, 1)), 0.0f);
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    // The cross term is 1 * -1 - 0 * 0 = -1, which flips the unsigned 90.
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f, 1e-4f);
    EXPECT_EQ(Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
    EXPECT_EQ(Min(Vector2(1, 5), Vector2(3, 2)), Vector2(1, 2));
    EXPECT_EQ(Max(Vector2(1, 5), Vector2(3, 2)), Vector2(3, 5));
    EXPECT_VEC2_NEAR(ClampMagnitude(Vector2(30, 40), 5.0f), Vector2(3, 4), 1e-5f);
    // Length 5 is within the cap of 10, so the input is returned without any scaling.
    EXPECT_EQ(ClampMagnitude(Vector2(3, 4), 10.0f), Vector2(3, 4));
    // The computed x is -0, which == treats as equal to 0.
    EXPECT_EQ(Perpendicular(Vector2(1, 0)), Vector2(0, 1));
    EXPECT_EQ(Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1));
}

TEST(Vector3, ArithmeticIndexingAndConstants) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    // Traced from (1, 2, 3): adding gives (2, 3, 4), subtracting (0, 1, 2), doubling (0, 2, 4) and
    // dividing by 4 gives (0, 0.5, 1), all exact in float.
    v += Vector3(1, 1, 1);
    v -= Vector3(2, 2, 2);
    v *= 2.0f;
    v /= 4.0f;
    EXPECT_EQ(v, Vector3(0, 0.5f, 1));
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 0.5f);
    EXPECT_EQ(v[2], 1.0f);
    v[2] = 9.0f;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00001f));
    // The two-argument constructor must set z to 0.
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(), Vector3::Zero());
    EXPECT_EQ(Vector3::One(), Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::Forward(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Back(), Vector3(0, 0, -1));
    EXPECT_EQ(Vector3::Up(), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Down(), Vector3(0, -1, 0));
    EXPECT_EQ(Vector3::Left(), Vector3(-1, 0, 0));
    EXPECT_EQ(Vector3::Right(), Vector3(1, 0, 0));
    EXPECT_EQ(ToVector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(ToVector2(Vector3(4, 5, 6)), Vector2(4, 5));
}

TEST(Vector3, CrossIsLeftHandedWorld) {
    struct Case {
        Vector3 a, b, expected;
    };
    // The first three rows are the cyclic products of the world axes, and the fourth swaps the
    // operands of the first to show that the sign flips. A vector crossed with itself gives zero.
    // The last row has no zero components, so it exercises every term: (2 * 6 - 3 * 5, 3 * 4 - 1 *
    // 6, 1 * 5 - 2 * 4) = (-3, 6, -3).
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
        {Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3::Zero()},
        {Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(-3, 6, -3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Cross(c.a, c.b), c.expected) << c.a << " x " << c.b;
    EXPECT_EQ(Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
}

TEST(Vector3, NormalizeThreshold) {
    struct Case {
        Vector3 v;
        bool zero;
    };
    // The rows sit on both sides of the length threshold. The diagonal one with 7e-6 in each
    // component matters most: every component is below 1e-5 but the length is not, so a test per
    // component would wrongly return zero.
    const Case cases[] = {
        {Vector3(1e-5f, 0, 0), true},    {Vector3(0, 0, -1e-5f), true},
        {Vector3(9.99e-6f, 0, 0), true}, {Vector3(5e-6f, 5e-6f, 5e-6f), true},  // length 8.7e-6
        {Vector3(0, 0, 0), true},        {Vector3(1.1e-5f, 0, 0), false},
        {Vector3(0, 2e-5f, 0), false},   {Vector3(7e-6f, 7e-6f, 7e-6f), false},  // length 1.2e-5
        {Vector3(3, 0, 4), false},
    };
    for (const Case& c : cases) {
        // Adds the current row to any failure message, since the expectations in the loop share
        // the same source lines.
        SCOPED_TRACE(::testing::Message() << c.v);
        const Vector3 n = c.v.Normalized();
        if (c.zero) {
            EXPECT_EQ(n, Vector3::Zero());
        } else {
            EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
            // Unit length alone would accept a vector pointing elsewhere, so the direction is
            // checked too. Even the shortest input here, 1.1e-5 long, is far above Angle's own
            // degenerate cutoff, so this 0 is a measured one.
            EXPECT_NEAR(Angle(n, c.v), 0.0f, 1e-2f);
        }
        Vector3 m = c.v;
        m.Normalize();
        // The in-place form must match the returning form exactly, including for the rows that
        // collapse to zero.
        EXPECT_EQ(m, n);
    }
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Length(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).SqrLength(), 49.0f);
}

TEST(Vector3, MoveTowardsLandsOnTarget) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // Covers steps shorter than, equal to and longer than the distance. In the (0, 3, 4) row the
    // distance is 5, so a step of 2.5 lands halfway. The row with equal points and maxDelta 0
    // depends on the zero-distance return, without which it would divide by zero.
    const Case cases[] = {
        {Vector3(0, 0, 0), Vector3(10, 0, 0), 3, Vector3(3, 0, 0)},
        {Vector3(0, 0, 0), Vector3(10, 0, 0), 10, Vector3(10, 0, 0)},
        {Vector3(0, 0, 0), Vector3(10, 0, 0), 15, Vector3(10, 0, 0)},
        {Vector3(1, 2, 3), Vector3(1.1f, 2.2f, 3.3f), 1, Vector3(1.1f, 2.2f, 3.3f)},
        {Vector3(0, 0, 0), Vector3(0, 3, 4), 2.5f, Vector3(0, 1.5f, 2)},
        {Vector3(5, 5, 5), Vector3(5, 5, 5), 1, Vector3(5, 5, 5)},
        {Vector3(5, 5, 5), Vector3(5, 5, 5), 0, Vector3(5, 5, 5)},
        // Here current + (target - current) != target in float: must still land exactly.
        {Vector3(-4.88839626f, -4.69284487f, 4.97506523f),
         Vector3(3.03807831f, -0.446610451f, -1.0859859f), 100,
         Vector3(3.03807831f, -0.446610451f, -1.0859859f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.current << " -> " << c.target << " by " << c.maxDelta);
        const Vector3 r = MoveTowards(c.current, c.target, c.maxDelta);
        // Rows that arrive must return target itself, bit for bit. Rows that stop short go through
        // a root and a division, so they get a tolerance.
        if (c.expected == c.target) {
            EXPECT_EQ(r, c.target);  // exactly, not approximately
        } else {
            EXPECT_VEC3_NEAR(r, c.expected, 1e-5f);
        }
    }
    // Stepping arrives exactly and then stays.
    Vector3 p{0.3f, -1.7f, 2.9f};
    const Vector3 target{-4.1f, 0.2f, 7.7f};
    int steps = 0;
    // The loop uses exact inequality, so it ends only if the last step lands precisely on target.
    // The distance is about 6.78, so steps of 0.37 need 19 rounds; the limit of 1000 keeps a
    // failure from looping forever.
    while (p != target && steps < 1000) {
        const float before = Distance(p, target);
        p = MoveTowards(p, target, 0.37f);
        // No step may move away from the target, which would reveal an overshoot.
        EXPECT_LE(Distance(p, target), before);
        ++steps;
    }
    EXPECT_EQ(p, target);
    EXPECT_LT(steps, 1000);
    // Once there, the distance is zero and the call must leave the point where it is.
    EXPECT_EQ(MoveTowards(p, target, 0.37f), target);
}

TEST(Vector3, AngleAndItsDegenerateCase) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // Inputs need not be unit vectors: for (0, 0, 5) and (0, 3, 3) the dot product is 15 and the
    // product of lengths about 21.21, a ratio of 0.7071 and so 45 degrees.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90},
        {Vector3::Forward(), Vector3::Back(), 180},
        {Vector3::Forward(), Vector3::Forward(), 0},
        {Vector3::Forward(), Vector3(1, 0, 1), 45},
        {Vector3(0, 0, 5), Vector3(0, 3, 3), 45},
        {Vector3(1, 1, 1), Vector3(-1, -1, -1), 180},
        {Vector3::Zero(), Vector3::Right(), 0},
        {Vector3::Right(), Vector3::Zero(), 0},
        {Vector3::Zero(), Vector3::Zero(), 0},
        // sqrt(sqrLen(from) * sqrLen(to)) < 1e-15: degenerate even though both are non-zero.
        {Vector3(1e-10f, 0, 0), Vector3(0, 1e-10f, 0), 0},
        {Vector3(1e-8f, 0, 0), Vector3(0, 1e-8f, 0), 0},
        // Small but not degenerate: 1e-4 * 1e-4 = 1e-8 >= 1e-15.
        {Vector3(1e-4f, 0, 0), Vector3(0, 1e-4f, 0), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.to);
        EXPECT_NEAR(Angle(c.from, c.to), c.expected, 2e-3f);
    }
    // Repeated without a tolerance: the quotient is exactly 1 here and acos(1) is exactly 0.
    EXPECT_EQ(Angle(Vector3::Forward(), Vector3::Forward()), 0.0f);
}

TEST(Vector3, SignedAngleFollowsRotationDirection) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // The sign is that of Dot(axis, Cross(from, to)). Forward x Right is Up, so the first row is
    // positive, and the last row, with the same vectors but the axis reversed, is negative.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90},
        {Vector3::Forward(), Vector3::Down(), Vector3::Right(), 90},
        {Vector3::Forward(), Vector3::Up(), Vector3::Right(), -90},
        {Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.to << " about " << c.axis);
        // Kept in a variable because it is also fed back into a quaternion, which ties the sign
        // used here to the direction in which AngleAxis turns.
        const float a = SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(a, c.expected, 1e-3f);
        // Agrees with AngleAxis: rotating `from` by the signed angle about the axis gives `to`.
        EXPECT_VEC3_NEAR(Quaternion::AngleAxis(a, c.axis) * c.from, c.to, 1e-5f);
    }
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Sine and cosine of 45 degrees, the two non-zero components of a unit vector halfway between
    // two axes.
    const float h = std::sqrt(0.5f);
    // In the rows from length 2 to length 4, the midpoint has length 2 + (4 - 2) * 0.5 = 3 along
    // (h, 0, h). The last row turns 30 of 90 degrees from Forward, giving x = sin 30 = 0.5 and z =
    // cos 30 = sqrt(0.75).
    const Case cases[] = {
        // Unit vectors a quarter turn apart: halfway is the 45-degree direction.
        {Vector3::Right(), Vector3::Forward(), 0.5f, Vector3(h, 0, h)},
        // Lengths 2 and 4: halfway has length 3, not |lerp| = sqrt(5).
        {Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f, Vector3(3 * h, 0, 3 * h)},
        {Vector3(2, 0, 0), Vector3(0, 0, 4), 0.0f, Vector3(2, 0, 0)},
        {Vector3(2, 0, 0), Vector3(0, 0, 4), 1.0f, Vector3(0, 0, 4)},
        // t is clamped.
        {Vector3(2, 0, 0), Vector3(0, 0, 4), 2.0f, Vector3(0, 0, 4)},
        {Vector3(2, 0, 0), Vector3(0, 0, 4), -1.0f, Vector3(2, 0, 0)},
        // A zero end: the direction is the other one's and the length goes linearly.
        {Vector3::Zero(), Vector3(0, 0, 4), 0.25f, Vector3(0, 0, 1)},
        {Vector3(2, 0, 0), Vector3::Zero(), 0.5f, Vector3(1, 0, 0)},
        {Vector3::Zero(), Vector3::Zero(), 0.5f, Vector3::Zero()},
        // Same direction: only the length changes.
        {Vector3(0, 1, 0), Vector3(0, 5, 0), 0.5f, Vector3(0, 3, 0)},
        // A third of a quarter turn, length 1 -> 1.
        {Vector3::Forward(), Vector3::Right(), 1.0f / 3, Vector3(0.5f, 0, std::sqrt(0.75f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_VEC3_NEAR(Slerp(c.a, c.b, c.t), c.expected, 1e-5f);
    }
    // Length is linear in t all the way, and the direction stays in the plane of a and b.
    const Vector3 a{3, 0, 0}, b{0, 1, 1};
    // Eleven samples from 0 to 1, with both ends included.
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        const Vector3 s = Slerp(a, b, t);
        // The lengths are 3 and sqrt(2), so at t = 0.5 about 2.207 is expected.
        EXPECT_NEAR(s.Length(), Lerp(a.Length(), b.Length(), t), 1e-5f) << t;
        // Cross(a, b) is normal to the plane of a and b, so a zero dot product means s has not
        // left that plane.
        EXPECT_NEAR(Dot(s, Cross(a, b)), 0.0f, 1e-5f) << t;
        // a and b are perpendicular, so the angle from a should be 90 * t, for example 27 degrees
        // at t = 0.3. This checks that the turn is uniform.
        EXPECT_NEAR(Angle(a, s), Angle(a, b) * t, 1e-3f) << t;
    }
    // Opposite directions still give a half-way vector perpendicular to both, length blended.
    const Vector3 o = Slerp(Vector3(1, 0, 0), Vector3(-3, 0, 0), 0.5f);
    // Lengths 1 and 3 blend to 1 + (3 - 1) * 0.5 = 2.
    EXPECT_NEAR(o.Length(), 2.0f, 1e-5f);
    // Only x is checked. Any axis perpendicular to the inputs makes a valid half turn, so y and z
    // are left open and the choice made by PerpendicularAxis can change without breaking this
    // test.
    EXPECT_NEAR(o.x, 0.0f, 1e-5f);
}

TEST(Vector3, ProjectReflectClampScaleMinMax) {
    // The normal has length 2 on purpose: the dot product 8 over the squared length 4 gives a
    // factor of 2, and so (0, 4, 0). Without that division the result would be four times too
    // long.
    EXPECT_VEC3_NEAR(Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0), 1e-6f);
    EXPECT_VEC3_NEAR(Project(Vector3(1, 1, 0), Vector3(1, 0, 0)), Vector3(1, 0, 0), 1e-6f);
    EXPECT_EQ(Project(Vector3(3, 4, 5), Vector3::Zero()), Vector3::Zero());
    EXPECT_VEC3_NEAR(ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5), 1e-6f);
    // With a zero normal Project returns zero, so nothing is subtracted and v comes back exactly.
    EXPECT_EQ(ProjectOnPlane(Vector3(3, 4, 5), Vector3::Zero()), Vector3(3, 4, 5));
    EXPECT_EQ(Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Reflect(Vector3(0, 0, 2), Vector3::Back()), Vector3(0, 0, -2));
    EXPECT_VEC3_NEAR(ClampMagnitude(Vector3(0, 30, 40), 5), Vector3(0, 3, 4), 1e-5f);
    // The squared length 25 equals the squared cap, and the strict > in ClampMagnitude lets the
    // vector through unscaled.
    EXPECT_EQ(ClampMagnitude(Vector3(0, 3, 4), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18));
    EXPECT_EQ(Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
    EXPECT_EQ(Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
    // The difference is (2, 3, 6), whose squares add up to 49.
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 2, 3), Vector3(3, 5, 9)), 7.0f);
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 5.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), -5.0f), Vector3(0, 0, 0));
    EXPECT_EQ(LerpUnclamped(Vector3(0, 0, 0), Vector3(2, 4, 6), 2.0f), Vector3(4, 8, 12));
    // Exact at t = 1 even where a + (b - a) rounds away from b.
    const Vector3 a{-4.88839626f, -4.69284487f, 4.97506523f};
    const Vector3 b{3.03807831f, -0.446610451f, -1.0859859f};
    // Guards the premise: if these values did not round away from b, the next check would prove
    // nothing. ASSERT ends the test at this point instead of letting it pass for the wrong reason.
    ASSERT_NE(a + (b - a), b);
    EXPECT_EQ(Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Lerp(a, b, 0.0f), a);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    Vector3 p{0, 0, 0};
    const Vector3 target{3, -4, 12};
    // Starts at zero through the member initialisers. SmoothDamp reads and updates it on every
    // call, so the same variable must be carried from step to step.
    Vector3 v;
    float prevDist = Distance(p, target);
    for (int i = 0; i < 600; ++i) {
        // 600 steps of 1/60 cover 10 seconds, or 40 times the smoothing time, which is ample to
        // settle. An infinite maxSpeed makes the limit in ClampMagnitude infinite, so nothing is
        // ever clamped.
        p = SmoothDamp(p, target, v, 0.25f, kInfinity, 1.0f / 60);
        const float d = Distance(p, target);
        // The small slack allows for rounding once the point has all but arrived.
        EXPECT_LE(d, prevDist + 1e-5f);
        prevDist = d;
    }
    EXPECT_VEC3_NEAR(p, target, 1e-3f);
    // With a speed cap no step is longer than maxSpeed * deltaTime (within rounding).
    p = Vector3::Zero();
    // Cleared so that the capped run starts from rest and not with what the first run left behind.
    v = Vector3::Zero();
    for (int i = 0; i < 600; ++i) {
        const Vector3 before = p;
        p = SmoothDamp(p, target, v, 0.25f, 2.0f, 1.0f / 60);
        // The cap allows 2 / 60, about 0.0333 per step, and the factor 1.01 adds one percent for
        // rounding. The start is 13 units from the target, so the cap does take effect.
        EXPECT_LE(Distance(before, p), 2.0f / 60 * 1.01f);
    }
}

}  // namespace
}  // namespace engine
