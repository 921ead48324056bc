#pragma once
// 3D vector of 32-bit floats. World axes: +X right, +Y up, +Z forward (left-handed).
// == is exact; use ApproxEqual for tolerances.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xv, float yv, float zv) : x(xv), y(yv), z(zv) {}
    constexpr Vector3(float xv, float yv) : x(xv), y(yv), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Unit vector in the same direction; (0, 0, 0) when the length is 1e-5 (kEpsilon) or less.
    Vector3 Normalized() const {
        const float len = Length();
        if (len > kEpsilon) return {x / len, y / len, z / len};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+() const { return *this; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

// Vector2 (x, y) -> Vector3 (x, y, 0), and back dropping z.
constexpr Vector3 ToVector3(Vector2 v) {
    return {v.x, v.y, 0.0f};
}
constexpr Vector2 ToVector2(Vector3 v) {
    return {v.x, v.y};
}

constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Cross(Up, Forward) == Right, Cross(Forward, Right) == Up, Cross(Right, Up) == Forward.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Moves at most maxDelta along the straight line; lands exactly on target when nearer.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 to = target - current;
    const float sqDist = to.SqrLength();
    if (sqDist == 0.0f || (maxDelta >= 0.0f && sqDist <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sqDist);
    return current + to * (maxDelta / dist);
}
// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
inline float Angle(Vector3 from, Vector3 to) {
    const float d = std::sqrt(from.SqrLength() * to.SqrLength());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * kRad2Deg;
}
// Angle(from, to) signed like a rotation about axis: positive when AngleAxis(+angle, axis) turns
// from towards to (SignedAngle(Forward, Right, Up) == +90, like a +90 yaw).
inline float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}
// Projection of v onto the line along onNormal; zero when onNormal is (nearly) zero.
inline Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sq = onNormal.SqrLength();
    if (sq <= kEpsilon * kEpsilon) return Vector3::Zero();
    return onNormal * (Dot(v, onNormal) / sq);
}
// v minus its component along planeNormal.
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}
// Mirror of direction in the plane with the (unit) normal.
constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)};
}
constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)};
}
// Same direction, length at most maxLength.
inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float sq = v.SqrLength();
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
}
// True when every component differs by at most tolerance.
constexpr bool ApproxEqual(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance &&
           Abs(a.z - b.z) <= tolerance;
}

namespace detail {
// A unit vector perpendicular to the unit vector u (Cross(Right, u), or Cross(Up, u) when u is
// along X). Used for 180-degree turns, where any perpendicular axis will do.
inline Vector3 PerpendicularAxis(Vector3 u) {
    Vector3 axis = Cross(Vector3::Right(), u);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vector3::Up(), u);
    return axis.Normalized();
}
}  // namespace detail

// Spherical interpolation of vectors, t clamped to [0, 1]: the direction turns along the great
// circle from a's direction to b's while the length goes linearly from |a| to |b|. When one of
// them is zero (length <= kEpsilon) the direction is the other's. Opposite directions turn about
// detail::PerpendicularAxis(a's direction).
Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
inline Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

// Vector form of SmoothDamp (see mathf.h): never overshoots, maxSpeed caps the speed.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = Vector3::Zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, Vector3 v);  // "(x, y, z)"

}  // namespace engine
