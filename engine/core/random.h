#pragma once
// The one random source every draw in the game goes through. Bits come from std::mt19937 (its
// output is fixed by the standard) and are turned into numbers here, never by std distributions,
// so a seed gives the same run on every platform and compiler.
//
// Tests and scenarios can Script exact unit values u in [0, 1]; the next draws consume them, one
// per unit draw, before the generator is used again:
//   Value()              -> u
//   Range(float a, b)    -> a + u * (b - a), held inside [a, b]
//   Range(int a, b)      -> a + min(floor(u * (b - a)), b - a - 1)
//   InsideUnitCircle()   -> two per attempt: (2u1 - 1, 2u2 - 1), tried again while outside
//   InsideUnitSphere()   -> three per attempt: (2u1 - 1, 2u2 - 1, 2u3 - 1), likewise
// Scripted draws leave the generator untouched: once the script runs out, the sequence goes on
// where it stood.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    Random() = default;
    explicit Random(uint32_t seed) { Seed(seed); }

    // Restarts the generator. Scripted values and the draw count are kept.
    void Seed(uint32_t seed) { generator_.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between a and b, both ends included (a > b is fine).
    float Range(float a, float b);
    // One of a, a+1, ..., b-1 with equal chance; a when b <= a, without drawing.
    int Range(int a, int b);
    // Uniform inside (or on) the unit circle / sphere.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

    // Replaces any scripted values still queued. Values outside [0, 1] are clamped on use.
    void Script(std::vector<float> unitValues);
    size_t ScriptedLeft() const { return script_.size() - scriptNext_; }
    // Unit draws made so far, scripted or not: one per Value or Range, two or three per attempt
    // of InsideUnitCircle / InsideUnitSphere.
    uint64_t DrawCount() const { return drawCount_; }

private:
    // The next scripted value, or a fresh 24-bit draw from the generator mapped onto [0, 1].
    float NextUnit();
    // Picks from [0, span) without bias; uses a scripted value if one is queued.
    uint32_t NextBelow(uint32_t span);
    // 2u - 1 for the next unit draw: a coordinate in [-1, 1].
    float NextSigned() { return NextUnit() * 2.0f - 1.0f; }
    bool TakeScripted(float& u);

    std::mt19937 generator_{kDefaultSeed};
    std::vector<float> script_;
    size_t scriptNext_ = 0;
    uint64_t drawCount_ = 0;
};

}  // namespace engine
