/*
 * Defines a two-float value type and the free functions that interpolate, step, measure, clamp and
 * damp it. Operands travel by value, and of the free functions defined here only SmoothDamp writes
 * to an argument, its velocity. The vector overloads of LerpUnclamped, Min and Max apply their
 * scalar namesakes per component, while lengths are compared as squares where possible so that a
 * root is taken only when needed.
 */
#pragma once
// 2D vector of 32-bit floats. == is exact; use ApproxEqual for tolerances.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xv, float yv) : x(xv), y(yv) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Returns a reference, so v[1] = 5 writes y. The assert disappears under NDEBUG, and then
    // every index other than 0 reaches y.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Unit vector in the same direction; (0, 0) when the length is 1e-5 (kEpsilon) or less.
    Vector2 Normalized() const {
        const float len = Length();
        // The strict comparison also sends a NaN length to the zero result.
        if (len > kEpsilon) return {x / len, y / len};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+() const { return *this; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
// IEEE comparison: -0 equals 0, and a vector holding NaN is unequal even to itself.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // The float arguments select the scalar overload, so this does not recurse.
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Moves at most maxDelta along the straight line; lands exactly on target when nearer.
inline Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 to = target - current;
    const float sqDist = to.SqrLength();
    // A zero distance must return here, or the division below would be 0 / 0. The sign of maxDelta
    // is tested separately because squaring loses it; a negative maxDelta moves away from target.
    if (sqDist == 0.0f || (maxDelta >= 0.0f && sqDist <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sqDist);
    // From (0, 0) to (3, 4) with maxDelta 1, dist is 5 and the result is (0.6, 0.8).
    return current + to * (maxDelta / dist);
}
// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
inline float Angle(Vector2 from, Vector2 to) {
    const float d = std::sqrt(from.SqrLength() * to.SqrLength());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp.
    return std::acos(Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * kRad2Deg;
}
// Angle in degrees in [-180, 180], positive when turning from `from` to `to` is counter-clockwise.
inline float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {Min(a.x, b.x), Min(a.y, b.y)};
}
constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {Max(a.x, b.x), Max(a.y, b.y)};
}
// Same direction, length at most maxLength.
inline Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.SqrLength();
    // (30, 40) capped at 5 has sq 2500 > 25 and is scaled by 5 / 50 to (3, 4). A zero vector never
    // enters this branch, so the root is not zero.
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
}
// v turned 90 degrees counter-clockwise.
constexpr Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}
// normal must have unit length, since the dot product is not divided by its squared length.
constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
// True when every component differs by at most tolerance.
constexpr bool ApproxEqual(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
    return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance;
}
// Vector form of SmoothDamp (see mathf.h): never overshoots, maxSpeed caps the speed.
inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    // A zero, negative or NaN step leaves velocity untouched as well.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of e^-x, which avoids calling std::exp.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because target is rewritten below when the speed cap shortens change.
    const Vector2 originalTo = target;
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // A positive dot product means output has passed the real target as seen from current; snap to
    // it and drop the velocity so the next call does not carry on past.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = Vector2::Zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, Vector2 v);  // "(x, y)"

}  // namespace engine
