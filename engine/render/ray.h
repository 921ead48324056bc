#pragma once
// A half-line in world space: where a screen point looks (Camera::ScreenPointToRay), and what
// game code casts into the physics scene.
#include "engine/math/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
