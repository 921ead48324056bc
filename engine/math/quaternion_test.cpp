// Quaternion: conventions (yaw/pitch/roll directions, Euler order), read-back, constructions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"

namespace engine {
namespace {

// Copies both arguments first, so each is evaluated once. The do/while wrapper makes the macro a
// single statement that takes a semicolon, and a failure is reported without ending the test.
#define EXPECT_VEC3_NEAR(actual, expected, tol)                                         \
    do {                                                                                \
        const Vector3 a_ = (actual), e_ = (expected);                                   \
        EXPECT_TRUE(ApproxEqual(a_, e_, tol)) << "actual " << a_ << " expected " << e_; \
    } while (0)
// Same rotation (q and -q count as equal), within degrees.
#define EXPECT_SAME_ROTATION(actual, expected, degrees)                                          \
    do {                                                                                         \
        const Quaternion a_ = (actual), e_ = (expected);                                         \
        EXPECT_LE(Angle(a_, e_), degrees)                                                        \
            << "actual " << a_ << " expected " << e_ << " (euler " << a_.EulerAngles() << " vs " \
            << e_.EulerAngles() << ")";                                                          \
    } while (0)

// Norm in float. The tests use it to confirm that results are unit length, which rotating a vector
// relies on.
float QuatLength(Quaternion q) {
    return std::sqrt(Dot(q, q));
}

TEST(Quaternion, IdentityAndDefaults) {
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Identity(), Quaternion(0, 0, 0, 1));
    // Exact equality is possible because a zero vector part makes both cross products zero,
    // leaving v unchanged.
    EXPECT_EQ(Quaternion::Identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
    // Holds exactly because AngleAxis gets sine 0 and cosine 1 from its special case for 0
    // degrees, and multiplying identities introduces no rounding.
    EXPECT_EQ(Quaternion::Euler(0, 0, 0), Quaternion::Identity());
    EXPECT_NE(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1));  // == is exact, not "same rotation"
    EXPECT_EQ(Angle(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1)), 0.0f);
    // Four different values, so an index that picked the wrong component would show.
    Quaternion q{1, 2, 3, 4};
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[3], 4.0f);
    // The non-const operator[] returns a reference, so the write must reach w itself.
    q[3] = 5.0f;
    EXPECT_EQ(q.w, 5.0f);
}

// The directions every piece of gameplay code relies on.
TEST(Quaternion, AxisDirections) {
    // name is only for the failure trace; q is applied to v and compared with expected.
    struct Case {
        const char* name;
        Quaternion q;
        Vector3 v, expected;
    };
    // The less obvious rows: 120 degrees about (1, 1, 1) is (0.5, 0.5, 0.5, 0.5), which moves X to
    // Y, Y to Z and Z to X. Yaw 450 has a half angle of 225, so its quaternion is the negative of
    // the one for yaw 90; rotating a vector hides that sign, whereas comparing components would
    // not.
    const Case cases[] = {
        {"yaw +90 turns forward right", Quaternion::Euler(0, 90, 0), Vector3::Forward(),
         Vector3::Right()},
        {"yaw -90 turns forward left", Quaternion::Euler(0, -90, 0), Vector3::Forward(),
         Vector3::Left()},
        {"yaw 180 turns forward back", Quaternion::Euler(0, 180, 0), Vector3::Forward(),
         Vector3::Back()},
        {"yaw +90 turns right back", Quaternion::Euler(0, 90, 0), Vector3::Right(),
         Vector3::Back()},
        {"pitch +90 turns forward down", Quaternion::Euler(90, 0, 0), Vector3::Forward(),
         Vector3::Down()},
        {"pitch -90 turns forward up", Quaternion::Euler(-90, 0, 0), Vector3::Forward(),
         Vector3::Up()},
        {"pitch +90 turns up forward", Quaternion::Euler(90, 0, 0), Vector3::Up(),
         Vector3::Forward()},
        {"roll +90 turns up left", Quaternion::Euler(0, 0, 90), Vector3::Up(), Vector3::Left()},
        {"roll +90 turns right up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"AngleAxis yaw", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(),
         Vector3::Right()},
        {"AngleAxis about Down is the opposite yaw", Quaternion::AngleAxis(90, Vector3::Down()),
         Vector3::Forward(), Vector3::Left()},
        {"AngleAxis with a long axis", Quaternion::AngleAxis(90, Vector3(0, 7, 0)),
         Vector3::Forward(), Vector3::Right()},
        {"AngleAxis pitch", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(),
         Vector3::Down()},
        {"AngleAxis 120 about the diagonal cycles axes",
         Quaternion::AngleAxis(120, Vector3(1, 1, 1)), Vector3::Right(), Vector3::Up()},
        {"yaw 45", Quaternion::Euler(0, 45, 0), Vector3::Forward(),
         Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))},
        {"yaw 450 is yaw 90", Quaternion::Euler(0, 450, 0), Vector3::Forward(), Vector3::Right()},
        {"scaled vectors keep their length", Quaternion::Euler(0, 90, 0), Vector3(0, 0, 5),
         Vector3(5, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_VEC3_NEAR(c.q * c.v, c.expected, 1e-6f);
        // The vector product assumes a unit quaternion, so the length is checked apart from the
        // direction.
        EXPECT_NEAR(QuatLength(c.q), 1.0f, 1e-6f);
    }
}

TEST(Quaternion, EulerIsRollThenPitchThenYaw) {
    // Mixes plain angles with pitch at 90, pitch beyond 90 and values outside one full turn. None
    // of these need special handling when building, since Euler only multiplies three axis
    // rotations.
    const Vector3 angles[] = {
        {0, 0, 0},   {10, 20, 30},   {-45, 120, 75}, {90, 90, 0},    {90, 0, 90},
        {0, 90, 90}, {30, -60, 170}, {-89, 359, -1}, {180, 45, 200}, {12.5f, -370, 725},
    };
    const Vector3 probes[] = {Vector3::Forward(), Vector3::Up(), Vector3::Right(),
                              Vector3(0.3f, -1.2f, 2.0f)};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << e);
        // The three factors are built just as Euler builds them and multiplied in the same
        // grouping, so the results can be compared with == and need no tolerance.
        const Quaternion yaw = Quaternion::AngleAxis(e.y, Vector3::Up());
        const Quaternion pitch = Quaternion::AngleAxis(e.x, Vector3::Right());
        const Quaternion roll = Quaternion::AngleAxis(e.z, Vector3::Forward());
        // Exactly the documented product.
        EXPECT_EQ(Quaternion::Euler(e), yaw * pitch * roll);
        // The overload taking three floats must keep the order pitch, yaw, roll.
        EXPECT_EQ(Quaternion::Euler(e.x, e.y, e.z), Quaternion::Euler(e));
        // Here the vector is turned three times instead of once by the product. The rounding
        // differs between the two, hence a tolerance.
        for (const Vector3& v : probes) {
            EXPECT_VEC3_NEAR(Quaternion::Euler(e) * v, yaw * (pitch * (roll * v)), 1e-5f);
        }
    }
    // Cases where another order would give a different answer.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down(), 1e-6f);
    // Roll takes Up to Left, then yaw takes Left to Forward. With yaw first, Up would stay put and
    // roll would leave it at Left.
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward(), 1e-6f);
    // Roll takes Right to Up, then pitch takes Up to Forward. With pitch first, Right would stay
    // put and end at Up.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward(), 1e-6f);
}

TEST(Quaternion, MultiplyAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    // b (pitch) first turns forward down; a (yaw) leaves down alone.
    EXPECT_VEC3_NEAR((a * b) * Vector3::Forward(), Vector3::Down(), 1e-6f);
    // The other way: yaw turns forward right, pitch leaves right alone.
    EXPECT_VEC3_NEAR((b * a) * Vector3::Forward(), Vector3::Right(), 1e-6f);
    // Angles that are not quarter turns give quaternions with no zero components, so a wrong sign
    // in any term of the product would show.
    const Quaternion c = Quaternion::Euler(13, -71, 33), d = Quaternion::Euler(-50, 20, 99);
    const Vector3 v{1.5f, -2, 0.25f};
    EXPECT_VEC3_NEAR((c * d) * v, c * (d * v), 1e-5f);
}

// The pitches here stay strictly between -90 and 90. Outside that range EulerAngles picks another
// triple for the same rotation, and comparing component by component would fail.
TEST(Quaternion, EulerAnglesRoundTripsIntoZeroTo360) {
    struct Case {
        Vector3 euler, expected;
    };
    // Negative input comes back with 360 added, such as -30 as 330, and whole turns drop out:
    // -720.5 becomes -0.5 and then 359.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{-45, 0, 0}, {315, 0, 0}},
        {{0, 0, 179}, {0, 0, 179}},
        {{0, 0, -179}, {0, 0, 181}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 200, -170}, {271, 200, 190}},
        {{10, 370, 720}, {10, 10, 0}},
        {{60, 300, 45}, {60, 300, 45}},
        {{-60, 135, 359}, {300, 135, 359}},
        {{5, -720.5f, 0.5f}, {5, 359.5f, 0.5f}},
        {{89.9f, 33, -33}, {89.9f, 33, 327}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler);
        const Vector3 e = Quaternion::Euler(c.euler).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Checked apart from the value because the comparison below goes by angular difference
            // and would accept -30 in place of 330.
            EXPECT_GE(e[i], 0.0f) << "component " << i << " of " << e;
            EXPECT_LT(e[i], 360.0f) << "component " << i << " of " << e;
            // An expected 0 may be read back as just under 360, which plain subtraction would call
            // a large error. The tolerance leaves room for the 89.9 row, where cos(pitch) is about
            // 0.0017 and yaw and roll come from matrix entries that small.
            EXPECT_NEAR(DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f)
                << "component " << i << " of " << e;
        }
    }
}

TEST(Quaternion, EulerAnglesAlwaysRebuildsTheSameRotation) {
    // Including pitch beyond +-90 (read back the other way round) and gimbal lock at +-90.
    const Vector3 angles[] = {
        {120, 0, 0},       {-120, 30, 40},         {180, 0, 0},
        {90, 30, 0},       {90, 30, 40},           {-90, 30, 40},
        {270, 10, 10},     {135, 225, 315},        {89.99f, 50, 60},
        {-89.99f, 50, 60}, {1e-6f, -1e-6f, 1e-6f}, {0, -1e-5f, 0},
    };
    for (const Vector3& a : angles) {
        SCOPED_TRACE(::testing::Message() << "euler " << a);
        const Quaternion q = Quaternion::Euler(a);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << e;
            EXPECT_LT(e[i], 360.0f) << e;
        }
        const float pitch = e.x;
        // Pitch is computed with a cosine that is never negative, so 120 must be read as 60 with
        // yaw and roll at 180.
        EXPECT_TRUE(pitch <= 90.0f || pitch >= 270.0f) << e;
        // The rotations are compared, not the angles, since several triples describe the same one.
        EXPECT_SAME_ROTATION(Quaternion::Euler(e), q, 0.02f);
    }
    // Pitch +90 keeps roll at 0 and folds it into yaw.
    const Vector3 locked = Quaternion::Euler(90, 30, 40).EulerAngles();
    EXPECT_NEAR(locked.x, 90.0f, 1e-2f);
    EXPECT_NEAR(DeltaAngle(locked.z, 0.0f), 0.0f, 1e-3f);
    // Yaw minus roll is 30 - 40 = -10, reported as 350; DeltaAngle lets the expected value be
    // written as -10.
    EXPECT_NEAR(DeltaAngle(locked.y, -10.0f), 0.0f, 1e-2f);
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Back with up, and Forward with Down as up, both give a matrix trace of -1, so they reach
    // branches of FromBasis that do not divide by w. The rows with longer vectors check that
    // length has no effect.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
        {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::Back(), Vector3::Up(), Quaternion::Euler(0, 180, 0)},
        {Vector3::Left(), Vector3::Up(), Quaternion::Euler(0, -90, 0)},
        {Vector3(0, 0, 9), Vector3(0, 3, 0), Quaternion::Identity()},
        {Vector3(1, 0, 1), Vector3::Up(), Quaternion::Euler(0, 45, 0)},
        {Vector3(0, -1, 1), Vector3::Up(), Quaternion::Euler(45, 0, 0)},
        {Vector3(0, 1, 1), Vector3::Up(), Quaternion::Euler(-45, 0, 0)},
        {Vector3::Forward(), Vector3::Left(), Quaternion::Euler(0, 0, 90)},
        {Vector3::Forward(), Vector3::Down(), Quaternion::Euler(0, 0, 180)},
        // Up need not be perpendicular to forward.
        {Vector3::Forward(), Vector3(0, 1, 5), Quaternion::Identity()},
        // Forward parallel to up: FromToRotation(Forward, forward).
        {Vector3::Up(), Vector3::Up(), Quaternion::Euler(-90, 0, 0)},
        {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90, 0, 0)},
        {Vector3(0, 5, 0), Vector3::Up(), Quaternion::Euler(-90, 0, 0)},
        // A zero up counts as parallel.
        {Vector3::Right(), Vector3::Zero(), Quaternion::Euler(0, 90, 0)},
        // A zero forward gives identity.
        {Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(QuatLength(q), 1.0f, 1e-6f);
        // Compares rotations because the sign of the quaternion depends on which branch built it.
        EXPECT_SAME_ROTATION(q, c.expected, 1e-3f);
    }
    // Leaves out up to cover the default argument. The basis is exactly the three axes, giving a
    // trace of 3 and s = 4, so the result is exact.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpOnUpsSide) {
    const Vector3 forwards[] = {{1, 1, 1}, {-3, 0.5f, 2}, {0.1f, -5, 0.2f}, {2, 0, -7}, {0, 1, -1}};
    // None of these is parallel to a direction in forwards, so the fallback to FromToRotation is
    // not taken here.
    const Vector3 ups[] = {Vector3::Up(), Vector3(0.3f, 1, -0.2f), Vector3::Right()};
    for (const Vector3& f : forwards) {
        for (const Vector3& up : ups) {
            SCOPED_TRACE(::testing::Message() << "forward " << f << " up " << up);
            const Quaternion q = Quaternion::LookRotation(f, up);
            EXPECT_VEC3_NEAR(q * Vector3::Forward(), f.Normalized(), 1e-5f);
            const Vector3 localUp = q * Vector3::Up();
            // f is not normalised, so an error in the angle is multiplied by its length, up to
            // about 7.3 for (2, 0, -7).
            EXPECT_NEAR(Dot(localUp, f), 0.0f, 1e-5f);
            EXPECT_NEAR(Dot(localUp, Cross(up, f)), 0.0f, 1e-5f);  // in the plane of f and up
            // The two checks above also hold for an up pointing the opposite way; the sign rules
            // that out.
            EXPECT_GT(Dot(localUp, up), 0.0f);
            // Right is up cross forward in this left-handed frame; the reverse order would give
            // Left.
            EXPECT_VEC3_NEAR(q * Vector3::Right(), Cross(up, f).Normalized(), 1e-5f);
        }
    }
    // Forward parallel to a custom up still yields a valid rotation facing forward.
    for (const Vector3& f :
         {Vector3::Right(), Vector3::Left(), Vector3(0, 0, -2), Vector3(1, 1, 0)}) {
        SCOPED_TRACE(::testing::Message() << "forward " << f << " parallel to up");
        // An up of three times f makes the cross product vanish whatever its length, which forces
        // the fallback. Only unit length and facing are checked, not the roll it leaves.
        const Quaternion q = Quaternion::LookRotation(f, f * 3.0f);
        EXPECT_NEAR(QuatLength(q), 1.0f, 1e-6f);
        EXPECT_VEC3_NEAR(q * Vector3::Forward(), f.Normalized(), 1e-5f);
    }
}

TEST(Quaternion, FromToRotationIncludingOppositeVectors) {
    struct Case {
        Vector3 from, to;
    };
    // The nearly opposite row has 1 + d of about 5e-9, above the 1e-12 limit, so it still uses the
    // cross product. The exactly opposite rows use the perpendicular axis instead.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Up()},
        {Vector3(1, 2, 3), Vector3(-2, 0.5f, 4)},
        {Vector3(0, 0, 5), Vector3(3, 0, 0)},
        {Vector3(1, 1, 1), Vector3(1, 1, 1)},
        {Vector3(1, 1, 1), Vector3(2, 2, 2)},
        // Opposite.
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Left()},
        {Vector3::Left(), Vector3::Right()},
        {Vector3(1, 2, 3), Vector3(-2, -4, -6)},
        {Vector3(0.3f, -0.7f, 0.1f), Vector3(-0.3f, 0.7f, -0.1f)},
        // Nearly opposite.
        {Vector3::Forward(), Vector3(1e-4f, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(QuatLength(q), 1.0f, 1e-6f);
        // The rotation keeps length, so both vectors are normalised before they are compared.
        EXPECT_VEC3_NEAR(q * c.from.Normalized(), c.to.Normalized(), 2e-5f);
        // The shortest rotation: it turns by exactly the angle between them.
        EXPECT_NEAR(Angle(Quaternion::Identity(), q), Angle(c.from, c.to),
                    0.05f);  // float acos near +-1
    }
    // Both argument positions are tried, because each vector has its own length check.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
    // Fixes the direction of the turn: swapping the operands of the cross product would give a yaw
    // of -90.
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                         Quaternion::Euler(0, 90, 0), 1e-4f);
}

TEST(Quaternion, InverseNormalizedAndAngleAxis) {
    const Quaternion q = Quaternion::Euler(25, -130, 70);
    const Vector3 v{0.5f, 2, -3};
    EXPECT_VEC3_NEAR(q.Inverse() * (q * v), v, 1e-5f);
    EXPECT_SAME_ROTATION(q * q.Inverse(), Quaternion::Identity(), 1e-3f);
    // Three times the unit length, so the squared norm is 9 and Inverse returns the conjugate at
    // one third of unit length. The product further down then has length 1 again.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_NEAR(QuatLength(scaled.Normalized()), 1.0f, 1e-6f);
    EXPECT_SAME_ROTATION(scaled.Normalized(), q, 1e-4f);
    EXPECT_SAME_ROTATION(scaled.Inverse() * scaled, Quaternion::Identity(), 1e-3f);
    // Without the fallback this would divide by zero and fill the result with NaN.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());

    struct Case {
        float degrees;
        Vector3 axis;
    };
    // At 300 degrees w is negative and the angle must come back as 300 about the same axis, not 60
    // about the opposite one. At 0.01 the vector part is about 8.7e-5, far above the 1e-9 cutoff,
    // so the axis is still recovered.
    const Case cases[] = {
        {73, {1, 2, 3}}, {90, {0, 1, 0}}, {180, {0, 0, 1}}, {300, {1, 0, 0}}, {0.01f, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " about " << c.axis);
        float degrees = 0;
        Vector3 axis;
        Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        EXPECT_VEC3_NEAR(axis, c.axis.Normalized(), 1e-4f);
    }
    // Starts at -1 so that the expected 0 has to be written by the call.
    float degrees = -1;
    Vector3 axis;
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis.Length(), 1.0f);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    // Yaw 10 and 350 are 20 apart across zero. For 0.01 degrees w rounds to exactly 1 as a float,
    // so the angle can only come from the vector part. In the last row the shared rotation
    // cancels, leaving the roll of 5.
    const Case cases[] = {
        {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 90, 0), Quaternion::Identity(), 90},
        {Quaternion::Identity(), Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 90},  // the short way
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {Quaternion::Euler(30, 0, 0), Quaternion::Euler(30, 0, 0), 0},
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
        {Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30) * Quaternion::Euler(0, 0, 5),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
        EXPECT_NEAR(Angle(c.a, c.b), c.expected, 1e-3f);
    }
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // With b equal to -a the terms of the relative vector part cancel in pairs, which allows an
    // exact 0.
    EXPECT_EQ(Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_NEAR(Dot(q, q), 1.0f, 1e-6f);
}

TEST(Quaternion, LerpSlerpAndRotateTowards) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    struct Case {
        float t, yaw;
    };
    // The t values 2 and -1 are clamped by Slerp and Lerp, so they land on the ends and do not
    // extrapolate.
    const Case cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {0.25f, 22.5f}, {2, 90}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_SAME_ROTATION(Slerp(a, b, c.t), Quaternion::Euler(0, c.yaw, 0), 1e-3f);
        // At t = 0.25 the normalised blend gives a yaw of about 21.6 where Slerp gives 22.5, which
        // is why that row gets a wider tolerance.
        const Quaternion l = Lerp(a, b, c.t);
        EXPECT_NEAR(QuatLength(l), 1.0f, 1e-6f);
        // Lerp is only close to constant speed; exact at the ends and at the middle.
        EXPECT_SAME_ROTATION(l, Quaternion::Euler(0, c.yaw, 0), c.t == 0.25f ? 1.5f : 1e-3f);
    }
    // Both take the short way even when b's sign is flipped.
    const Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Without the sign flip the halfway point would lie on the long arc, at a yaw of -135.
    EXPECT_SAME_ROTATION(Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    EXPECT_SAME_ROTATION(Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    // 350 -> 10 yaw goes through 0, not through 180.
    EXPECT_SAME_ROTATION(Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                         Quaternion::Identity(), 1e-3f);
    // Slerp keeps constant angular speed.
    const Quaternion c = Quaternion::Euler(40, -70, 15);
    // Eighths are exact in float, so t reaches exactly 1 at the last step.
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        EXPECT_NEAR(Angle(a, Slerp(a, c, t)), Angle(a, c) * t, 1e-2f) << t;
    }

    // The angle is 90, so Slerp is called with t = 30 / 90, one third of the way.
    EXPECT_SAME_ROTATION(RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0), 1e-3f);
    // Compared with == because a target within reach is handed back as it is, not interpolated.
    EXPECT_EQ(RotateTowards(a, b, 90), b);
    EXPECT_EQ(RotateTowards(a, b, 500), b);
    // The angle between equal rotations is 0, so this must return before dividing by it.
    EXPECT_EQ(RotateTowards(b, b, 1), b);
    // Stepping reaches the target exactly.
    Quaternion q = Quaternion::Euler(10, 200, -30);
    const Quaternion target = Quaternion::Euler(-20, 15, 60);
    int steps = 0;
    // != compares components, so the loop ends only because the last step returns target itself,
    // with its own sign and bits. The limit of 1000 turns a target that is never reached into a
    // failed check instead of an endless loop.
    while (q != target && steps < 1000) {
        const float before = Angle(q, target);
        q = RotateTowards(q, target, 7);
        // Each step may bring q closer or leave the distance as it was, but must not increase it.
        EXPECT_LE(Angle(q, target), before);
        ++steps;
    }
    EXPECT_EQ(q, target);
}

}  // namespace
}  // namespace engine
