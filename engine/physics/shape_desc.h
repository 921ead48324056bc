#pragma once
// The shape a collider stands for, in the collider's own terms (unscaled, relative to its
// object). The physics world builds its simulation shape from this and rebuilds it when the
// description or the object's scale changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class ColliderShapeKind : uint8_t { None, Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
    ColliderShapeKind kind = ColliderShapeKind::None;
    Vector3 center;
    Vector3 size;            // box
    float radius = 0;        // sphere, capsule
    float height = 0;        // capsule, end to end
    int direction = 1;       // capsule axis: 0 = X, 1 = Y, 2 = Z
    bool character = false;  // a character controller: upright whatever the object's rotation
    float skinWidth = 0;
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh, three indices per triangle
    size_t vertexCount = 0;
    size_t indexCount = 0;
    uint64_t meshRevision = 0;

    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
