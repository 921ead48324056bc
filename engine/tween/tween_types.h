#pragma once
// Small value types shared by the tween service, its builder and game code.
#include <cstdint>

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start value again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};
constexpr int EnumCount(LoopType) {
    return 3;
}

// How the directions of a shake are drawn.
enum class ShakeRandomness {
    Full,      // each swing may turn up to `randomness` degrees away from reversing the last one
    Harmonic,  // swings stay close to back and forth
};
constexpr int EnumCount(ShakeRandomness) {
    return 2;
}

// Names one tween. It reads inactive once the tween has ended or been killed, and never names a
// later tween that reuses the slot.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: never set

    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
