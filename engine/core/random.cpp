#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool Random::TakeScripted(float& u) {
    if (scriptNext_ >= script_.size()) return false;
    const float value = script_[scriptNext_++];
    if (scriptNext_ == script_.size()) {
        script_.clear();
        scriptNext_ = 0;
    }
    // NaN fails both comparisons and lands on 0.
    u = value >= 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f);
    return true;
}

float Random::NextUnit() {
    ++drawCount_;
    float u = 0.0f;
    if (TakeScripted(u)) return u;
    // 2^24 evenly spaced values from 0 to 1 inclusive. IEEE division and the cast to float round
    // the same way on every platform.
    const uint32_t bits = static_cast<uint32_t>(generator_()) >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

uint32_t Random::NextBelow(uint32_t span) {
    ++drawCount_;
    float u = 0.0f;
    if (TakeScripted(u)) {
        const double scaled = std::floor(static_cast<double>(u) * span);
        return std::min(static_cast<uint32_t>(scaled), span - 1);
    }
    // Reject the top partial block of 2^32 so every remainder is equally likely.
    const uint32_t limit = static_cast<uint32_t>(0x1'0000'0000ull - 0x1'0000'0000ull % span);
    while (true) {
        const uint32_t bits = static_cast<uint32_t>(generator_());
        if (limit == 0 || bits < limit) return bits % span;
    }
}

float Random::Value() {
    return NextUnit();
}

float Random::Range(float a, float b) {
    const float u = NextUnit();
    if (u >= 1.0f) return b;  // a + (b - a) can miss b by rounding
    // Products sit in their own statements so no compiler fuses them into a multiply-add, which
    // would round differently from one platform to the next.
    const float offset = u * (b - a);
    const float value = a + offset;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + NextBelow(span));
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const float x = NextSigned();
        const float y = NextSigned();
        const float xx = x * x;
        const float yy = y * y;
        if (xx + yy <= 1.0f) return Vector2{x, y};
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const float x = NextSigned();
        const float y = NextSigned();
        const float z = NextSigned();
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        if (xx + yy + zz <= 1.0f) return Vector3{x, y, z};
    }
}

void Random::Script(std::vector<float> unitValues) {
    script_ = std::move(unitValues);
    scriptNext_ = 0;
}

}  // namespace engine
