#pragma once
// The back-and-forth wave the sliding green zone and the needle's idle swing follow.
#include "engine/math/math.h"

// Rises from 0 to length while v goes from 0 to length, falls back to 0 by 2 * length; 0 for a
// length of 0 or less, which would otherwise divide by zero.
inline float TriangleWave(float v, float length) {
    return length > 0 ? engine::PingPong(v, length) : 0.0f;
}
