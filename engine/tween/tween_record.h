#pragma once
// One pooled tween as the service stores it. Game code goes through TweenService and
// TweenBuilder; this header is public only because the service keeps records by value.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

enum class TweenKind : uint8_t {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    ShakeRotation,
    Jump,
    Float,
    Color,
};

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;  // past its delay, start values captured
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: endless
    int completedLoops = 0;
    float duration = 0;
    float inverseDuration = 0;  // a multiply per frame instead of a divide
    float delay = 0;
    // Double so that 60 frames of 1/60 s add up to a full second.
    double delayElapsed = 0;
    double elapsed = 0;  // within the current loop

    EntityId object;  // the object whose values move; KillTweensOf matches it
    EntityId guard;   // a component the setters reach into (empty when none)

    // What the caller asked for (an end value, or an offset when relative), and the span the
    // tween actually covers once its start values are read. Float tweens use x only.
    Vector3 target;
    Vector3 from;
    Vector3 to;
    Quaternion fromRotation;
    Quaternion toRotation;
    engine::Color targetColor;
    engine::Color fromColor;
    engine::Color toColor;

    // Shake: the rotations it swings through, first and last the start rotation.
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    ShakeRandomness randomnessMode = ShakeRandomness::Full;
    std::vector<Quaternion> path;  // kept across reuse of the slot, so restarts rarely allocate

    float jumpPower = 0;
    int numJumps = 1;

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Color()> getColor;
    std::function<void(engine::Color)> setColor;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine
