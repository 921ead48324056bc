#pragma once
// Scalar math helpers in the style of a game engine's Mathf. Angles are in degrees, floats are
// 32-bit. Nothing here allocates.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;
// General "too small to matter" tolerance: a vector whose length is kEpsilon or less counts as
// zero (see Vector3::Normalized). It is not the smallest float.
inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();

// ---- clamping -----------------------------------------------------------------------------------
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Mixed argument types (e.g. Clamp(speed, 0, 10) with a float speed): computes in float when any
// argument is floating point, else in the common integer type. Avoids ambiguous overloads.
// clang-format off
template <typename V, typename L, typename H>
    requires(std::is_arithmetic_v<V> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H> &&
             !(std::is_same_v<V, L> && std::is_same_v<L, H> &&
               (std::is_same_v<V, float> || std::is_same_v<V, int>)))
constexpr auto Clamp(V v, L lo, H hi) {
    // clang-format on
    if constexpr (std::is_floating_point_v<V> || std::is_floating_point_v<L> ||
                  std::is_floating_point_v<H>) {
        return Clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi));
    } else {
        using T = std::common_type_t<V, L, H>;
        const T tv = static_cast<T>(v), tl = static_cast<T>(lo), th = static_cast<T>(hi);
        return tv < tl ? tl : (tv > th ? th : tv);
    }
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

constexpr float Abs(float v) {
    return v < 0.0f ? -v : v;
}
constexpr int Abs(int v) {
    return v < 0 ? -v : v;
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}
namespace detail {
template <typename A, typename B>
concept MixedArithmetic = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
    !(std::is_same_v<A, B> && (std::is_same_v<A, float> || std::is_same_v<A, int>));
template <typename A, typename B>
using MixedResult = std::conditional_t<std::is_floating_point_v<A> || std::is_floating_point_v<B>,
                                       float, std::common_type_t<A, B>>;
}  // namespace detail
// Mixed argument types (e.g. Max(0, speed) with a float speed): float when either is floating
// point, else the common integer type.
template <typename A, typename B>
requires detail::MixedArithmetic<A, B>
constexpr detail::MixedResult<A, B> Min(A a, B b) {
    using R = detail::MixedResult<A, B>;
    return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
template <typename A, typename B>
requires detail::MixedArithmetic<A, B>
constexpr detail::MixedResult<A, B> Max(A a, B b) {
    using R = detail::MixedResult<A, B>;
    return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
// 1 for f >= 0 (including +0 and -0), else -1.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float f) {
    return std::exp(f);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}

// Rounds to the nearest integer, ties to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
// Independent of the floating-point rounding mode.
inline float Round(float f) {
    if (!std::isfinite(f)) return f;
    const double d = static_cast<double>(f);  // every float + 0.5 is exact in double
    double r = std::floor(d + 0.5);
    if (r - d == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    return std::copysign(static_cast<float>(r), f);
}

namespace detail {
// float -> int that saturates instead of invoking undefined behaviour; NaN gives 0.
inline int SaturatingToInt(double d) {
    if (d != d) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}
}  // namespace detail

inline int FloorToInt(float f) {
    return detail::SaturatingToInt(std::floor(static_cast<double>(f)));
}
inline int CeilToInt(float f) {
    return detail::SaturatingToInt(std::ceil(static_cast<double>(f)));
}
// Ties to even: RoundToInt(0.5f) == 0, RoundToInt(1.5f) == 2, RoundToInt(-2.5f) == -2.
inline int RoundToInt(float f) {
    return detail::SaturatingToInt(static_cast<double>(Round(f)));
}

// ---- interpolation ------------------------------------------------------------------------------
// Exact at both ends: LerpUnclamped(a, b, 1) == b.
constexpr float LerpUnclamped(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Moves from current towards target by at most maxDelta; lands exactly on target when nearer.
// A negative maxDelta moves away.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    if (Abs(diff) <= maxDelta) return target;
    return current + Sign(diff) * maxDelta;
}
// Hermite 0..1 ease between from and to.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// ---- wrapping and angles ------------------------------------------------------------------------
// t - floor(t / length) * length, kept inside [0, length] against rounding.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Triangle wave: 0 at t = 0, length at t = length, 0 again at 2 * length.
inline float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - Abs(r - length);
}
// Shortest signed difference target - current in degrees, in [-180, 180).
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta >= 180.0f) delta -= 360.0f;
    return delta;
}
// Interpolates angles the short way round (t clamped). The result is not wrapped.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// MoveTowards for angles: takes the short way and returns target itself once within maxDelta.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target (Game Programming Gems 4 closed-form approximation).
// `velocity` is the caller-kept state. Never overshoots target. smoothTime is roughly the time to
// reach it; maxSpeed caps the speed (kInfinity for no cap). deltaTime <= 0 returns current.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}
// SmoothDamp for angles in degrees: goes the short way round. The result is not wrapped.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// Relative comparison: |a - b| < max(1e-6 * max(|a|, |b|), 8 * FLT_MIN). Note that near zero this
// is nearly exact (Approximately(0, 1e-7f) is false); compare with a tolerance of your own there.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), std::numeric_limits<float>::min() * 8.0f);
}

constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

}  // namespace engine
