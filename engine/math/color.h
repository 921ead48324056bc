#pragma once
// Linear RGBA colour in floats (Color) and in bytes (Color32).
#include <cstdint>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float rv, float gv, float bv, float av = 1.0f) : r(rv), g(gv), b(bv), a(av) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }  // pure (1, 1, 0)
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color& operator+=(Color o) { return *this = {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color& operator-=(Color o) { return *this = {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color& operator*=(float s) { return *this = {r * s, g * s, b * s, a * s}; }
};

// All four channels, alpha included.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Exact, channel by channel.
constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}
constexpr bool ApproxEqual(Color x, Color y, float tolerance = 1e-5f) {
    return Abs(x.r - y.r) <= tolerance && Abs(x.g - y.g) <= tolerance &&
           Abs(x.b - y.b) <= tolerance && Abs(x.a - y.a) <= tolerance;
}

constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {LerpUnclamped(x.r, y.r, t), LerpUnclamped(x.g, y.g, t), LerpUnclamped(x.b, y.b, t),
            LerpUnclamped(x.a, y.a, t)};
}
// Per channel, t clamped to [0, 1].
constexpr Color Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Clamp01(t));
}

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

namespace detail {
inline uint8_t ChannelToByte(float c) {
    return static_cast<uint8_t>(RoundToInt(Clamp01(c) * 255.0f));
}
constexpr uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
    // a + (b - a) * t in float, truncated towards zero; stays in [0, 255] as t is in [0, 1].
    return static_cast<uint8_t>(
        static_cast<int>(static_cast<float>(x) + static_cast<float>(y - x) * t));
}
}  // namespace detail

// Each channel clamped to [0, 1], times 255, rounded to nearest with ties to even
// (0.5 -> 127.5 -> 128, 0.002 -> 0.51 -> 1).
inline Color32 ToColor32(Color c) {
    return {detail::ChannelToByte(c.r), detail::ChannelToByte(c.g), detail::ChannelToByte(c.b),
            detail::ChannelToByte(c.a)};
}
// Each channel divided by 255.
constexpr Color ToColor(Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}
// Per channel a + (b - a) * t truncated towards zero, t clamped to [0, 1].
constexpr Color32 Lerp(Color32 x, Color32 y, float t) {
    t = Clamp01(t);
    return {detail::LerpByte(x.r, y.r, t), detail::LerpByte(x.g, y.g, t),
            detail::LerpByte(x.b, y.b, t), detail::LerpByte(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, Color c);    // "RGBA(r, g, b, a)"
std::ostream& operator<<(std::ostream& os, Color32 c);  // "RGBA32(r, g, b, a)"

}  // namespace engine
