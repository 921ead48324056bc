#pragma once
// The swings of a shake, drawn once when the shake starts: the rotations the shake passes
// through at equal intervals, first and last the start rotation itself.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Random;

struct ShakeShape {
    float duration = 1;
    Vector3 strength;       // largest swing per axis, in degrees
    int vibrato = 10;       // swings per second
    float randomness = 90;  // degrees, 0 to 180
    bool fadeOut = true;    // swings shrink linearly towards the end
    ShakeRandomness mode = ShakeRandomness::Full;
};

// Fills `path` (reusing its storage) with at least three rotations. Every draw goes through
// `random`.
void BuildShakePath(const ShakeShape& shape, Quaternion start, Random& random,
                    std::vector<Quaternion>& path);

// The rotation at progress s in [0, 1] (clamped), blended between neighbouring swings; exactly
// the last point at s = 1.
Quaternion ShakeRotationAt(const std::vector<Quaternion>& path, float s);

}  // namespace engine
