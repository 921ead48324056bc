/*
 * Builds rotation quaternions from axes, angles and directions, reads them back, and measures or
 * blends the turn between two of them. The helpers in the unnamed namespace work in double, so
 * rounding to float mostly happens once, as a result is stored. Directions become either a cross
 * product or a set of three basis columns, and FromD turns both into a unit quaternion.
 * RotateTowards builds on Angle and SlerpUnclamped. There is no shared state, so calls may come in
 * any order.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDegToRadD = kPiD / 180.0;
constexpr double kRadToDegD = 180.0 / kPiD;

struct D3 {
    double x, y, z;
};
struct D4 {
    double x, y, z, w;
};

D3 ToD(Vector3 v) {
    return {v.x, v.y, v.z};
}
double DotD(D3 a, D3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 CrossD(D3 a, D3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double LenD(D3 v) {
    return std::sqrt(DotD(v, v));
}
D3 ScaleD(D3 v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// sin and cos of an angle in degrees; exact at multiples of 90.
void SinCosDegrees(double degrees, double& s, double& c) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line moves it to 270,
    // where the exact branch applies.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    if (d == 0.0) {
        s = 0.0;
        c = 1.0;
    } else if (d == 90.0) {
        s = 1.0;
        c = 0.0;
    } else if (d == 180.0) {
        s = 0.0;
        c = -1.0;
    } else if (d == 270.0) {
        s = -1.0;
        c = 0.0;
    } else {
        s = std::sin(d * kDegToRadD);
        c = std::cos(d * kDegToRadD);
    }
}

// Normalises in double and rounds to float; Identity for a (nearly) zero quaternion.
Quaternion FromD(D4 q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The negated comparison also catches a NaN norm, which n <= 1e-20 would let through.
    if (!(n > 1e-20)) return Quaternion::Identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

D4 NormalizedD(Quaternion q) {
    D4 d{q.x, q.y, q.z, q.w};
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    if (!(n > 1e-20)) return {0.0, 0.0, 0.0, 1.0};
    return {d.x / n, d.y / n, d.z / n, d.w / n};
}

// Quaternion of the rotation matrix with columns r (image of Right), u (Up) and f (Forward).
Quaternion FromBasis(D3 r, D3 u, D3 f) {
    // Named mRC for row and column, so each basis vector fills one column.
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    D4 q;
    // For a unit quaternion trace + 1 equals 4w², so s is 4w. When the trace is not positive, w
    // may be near zero, and the other branches divide by the component with the largest diagonal
    // entry instead. A half turn about Y has diagonal (-1, 1, -1): the m11 branch gets s = 4 and q
    // = (0, 1, 0, 0).
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return FromD(q);
}

// Degrees wrapped into [0, 360) as a float (never 360 itself, never -0).
float WrapDegrees360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle such as -1e-9 becomes 359.999999999 in double, which rounds up to 360
    // as a float.
    if (f >= 360.0f) f = 0.0f;
    // Adding +0 turns -0 into +0; fmod(-360, 360) yields -0.
    return f + 0.0f;
}

}  // namespace

// Uses half the angle and divides by the axis length in the same factor k. For 180 about (0, 7,
// 0), s is 1 and k is 1/7, giving (0, 1, 0, 0). The sign is kept, so 360 degrees gives w = -1 and
// not Identity.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const D3 a = ToD(axis);
    const double len = LenD(a);
    if (!(len > kEpsilon)) return Identity();
    double s, c;
    SinCosDegrees(0.5 * static_cast<double>(degrees), s, c);
    const double k = s / len;
    return {static_cast<float>(a.x * k), static_cast<float>(a.y * k), static_cast<float>(a.z * k),
            static_cast<float>(c)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

// The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which together are the
// half-angle quaternion times a common factor that FromD removes. Forward to Right gives (0, 1, 0,
// 1), normalised to a yaw of 90.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    D3 f = ToD(from), t = ToD(to);
    const double lf = LenD(f), lt = LenD(t);
    if (!(lf > kEpsilon) || !(lt > kEpsilon)) return Identity();
    f = ScaleD(f, 1.0 / lf);
    t = ScaleD(t, 1.0 / lt);
    const double d = DotD(f, t);
    // Near d = -1 both the cross product and 1 + d vanish, leaving no usable axis.
    if (1.0 + d < 1e-12) {
        // Opposite: half a turn about an axis perpendicular to from.
        const Vector3 axis = detail::PerpendicularAxis(
            Vector3{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.z)});
        // w is cos(90) = 0 for a half turn. The axis is stored unscaled, so it must already be
        // unit length.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const D3 c = CrossD(f, t);
    return FromD({c.x, c.y, c.z, 1.0 + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    D3 f = ToD(forward);
    const double lf = LenD(f);
    if (!(lf > kEpsilon)) return Identity();
    f = ScaleD(f, 1.0 / lf);
    const D3 u = ToD(up);
    const double lu = LenD(u);
    D3 r = CrossD(u, f);
    const double lr = LenD(r);
    // The length of r is lu times the sine of the angle between up and forward, so scaling the
    // limit by lu makes the test independent of how long up is.
    if (!(lu > kEpsilon) || !(lr > 1e-6 * lu)) return FromToRotation(Vector3::Forward(), forward);
    r = ScaleD(r, 1.0 / lr);
    // Rebuilding up from two perpendicular unit vectors makes it unit length and square to
    // forward, even if the given up was tilted.
    const D3 u2 = CrossD(f, r);
    return FromBasis(r, u2, f);
}

Vector3 Quaternion::EulerAngles() const {
    const D4 q = NormalizedD(*this);
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Rotation matrix entries (row, column) of R = Ry(yaw) * Rx(pitch) * Rz(roll):
    //   m12 = -sin(pitch), m10 = cos(pitch) sin(roll), m11 = cos(pitch) cos(roll),
    //   m02 = sin(yaw) cos(pitch), m22 = cos(yaw) cos(pitch).
    const double m00 = 1.0 - 2.0 * (yy + zz);
    const double m01 = 2.0 * (xy - wz);
    const double m02 = 2.0 * (xz + wy);
    const double m10 = 2.0 * (xy + wz);
    const double m11 = 1.0 - 2.0 * (xx + zz);
    const double m12 = 2.0 * (yz - wx);
    const double m22 = 1.0 - 2.0 * (xx + yy);
    const double sinPitch = -m12;
    // The root is never negative, so pitch lands in [-90, 90]. A pitch of 120 therefore reads as
    // 60, with yaw and roll each turned by 180.
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const double pitch = std::atan2(sinPitch, cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-4) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only yaw - roll (pitch +90) or yaw + roll (pitch -90) is defined.
        roll = 0.0;
        const double s = sinPitch >= 0.0 ? 1.0 : -1.0;
        // With roll set to 0, m01 and m00 hold the sine and cosine of the combined angle, up to
        // the sign s. Pitch 90, yaw 30, roll 40 gives -10, wrapped to 350.
        yaw = std::atan2(s * m01, m00);
    }
    return {WrapDegrees360(pitch * kRadToDegD), WrapDegrees360(yaw * kRadToDegD),
            WrapDegrees360(roll * kRadToDegD)};
}

Quaternion Quaternion::Inverse() const {
    const float n = Dot(*this, *this);
    if (!(n > 0.0f)) return Identity();
    // Dividing by the squared norm keeps this a true inverse for non-unit input: a quaternion of
    // length 3 gets one of length 1/3.
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                               static_cast<double>(z) * z + static_cast<double>(w) * w);
    if (!(n > kEpsilon)) return Identity();
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const D4 q = NormalizedD(*this);
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-9) {
        // An AngleAxis turn of 360 has w = -1 and no vector part, so it is reported as 360 and not
        // 0.
        degrees = q.w >= 0.0 ? 0.0f : 360.0f;
        axis = Vector3::Right();
        return;
    }
    // A negative w gives more than 180: for 300 degrees, s is 0.5 and w about -0.866, so atan2
    // returns 150 degrees.
    degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRadToDegD);
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

float Angle(Quaternion a, Quaternion b) {
    const D4 p = NormalizedD(a), q = NormalizedD(b);
    // Relative rotation conj(p) * q.
    const double rw = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    const double rx = p.w * q.x - p.x * q.w - p.y * q.z + p.z * q.y;
    const double ry = p.w * q.y - p.y * q.w - p.z * q.x + p.x * q.z;
    const double rz = p.w * q.z - p.z * q.w - p.x * q.y + p.y * q.x;
    const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
    // fabs folds q and -q together and caps the result at 180. atan2 keeps small angles that an
    // acos of rw would lose near 1.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * kRadToDegD);
}

Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    double sb = 1.0;
    if (Dot(a, b) < 0.0f) sb = -1.0;
    // The inputs are blended without normalising them first, so a longer one pulls harder.
    const double ta = 1.0 - t, tb = sb * t;
    return FromD(
        {a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb});
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const D4 p = NormalizedD(a);
    D4 q = NormalizedD(b);
    double d = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (d < 0.0) {
        q = {-q.x, -q.y, -q.z, -q.w};
        d = -d;
    }
    double wa, wb;
    // Here sin(theta) is near zero and the division below would be ill-conditioned; linear weights
    // are practically the same over so small an arc.
    if (d > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d > 1.0 ? 1.0 : d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return FromD(
        {p.x * wa + q.x * wb, p.y * wa + q.y * wb, p.z * wa + q.z * wb, p.w * wa + q.w * wb});
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returns to itself, with its own sign and length. The zero test also prevents a division by
    // zero below.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace engine
