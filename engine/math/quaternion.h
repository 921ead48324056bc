#pragma once
// Rotation quaternion (x, y, z, w), 32-bit floats, angles in degrees.
//
// Conventions (left-handed world, +X right, +Y up, +Z forward):
//   * AngleAxis(+90, Up) turns Forward into Right (yaw); AngleAxis(+90, Right) turns Forward into
//     Down (pitch); AngleAxis(+90, Forward) turns Up into Left (roll).
//   * a * b means "apply b, then a".
//   * Euler(e) == AngleAxis(e.y, Up) * AngleAxis(e.x, Right) * AngleAxis(e.z, Forward): roll about
//     Z first, then pitch about X, then yaw about Y. EulerAngles() reads that back with each
//     component in [0, 360).
// == is exact, component by component; compare rotations with Angle(a, b) instead.
#include <cassert>
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xv, float yv, float zv, float wv) : x(xv), y(yv), z(zv), w(wv) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotation of `degrees` about axis (need not be unit length; a zero axis gives Identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees (x = pitch, y = yaw, z = roll); see the order above.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // The rotation whose Forward points along `forward` and whose Up lies in the plane of
    // `forward` and `up` (on up's side). A zero forward gives Identity. When forward is parallel
    // to up (or up is zero) it gives FromToRotation(Forward, forward), e.g. LookRotation(Up) is a
    // pitch of -90 and LookRotation(Down) a pitch of +90.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation taking from's direction to to's. Identity when either is zero; for
    // opposite vectors, a half turn about detail::PerpendicularAxis(from).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Euler angles (pitch, yaw, roll) in degrees, each in [0, 360), such that Euler(EulerAngles())
    // is this rotation. Pitch is read back within [0, 90] or [270, 360), so Euler(e) round-trips
    // (modulo 360) when e.x is within (-90, 90). At pitch +-90 (gimbal lock) roll is reported 0.
    Vector3 EulerAngles() const;
    // The inverse rotation (conjugate divided by the squared norm).
    Quaternion Inverse() const;
    // Unit-length copy; Identity when the norm is (nearly) zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Angle in degrees within [0, 360] and a unit axis; identity gives 0 and Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
};

// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v (q is expected to be unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}
constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Angle in degrees in [0, 180] of the rotation taking a to b (q and -q are the same rotation).
float Angle(Quaternion a, Quaternion b);
// Normalised linear blend, taking the short way (b is flipped when Dot(a, b) < 0).
Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Spherical interpolation at constant angular speed, the short way.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
inline Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}
// Turns from towards to by at most maxDegrees; returns to exactly when it is within reach.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// True when a and b are the same rotation within toleranceDegrees.
inline bool ApproxEqual(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f) {
    return Angle(a, b) <= toleranceDegrees;
}

std::ostream& operator<<(std::ostream& os, Quaternion q);  // "(x, y, z, w)"

}  // namespace engine
