#pragma once
// Vertex and index lists of the built-in primitive meshes, in the sizes the physics shapes
// use: a unit box and a sphere of diameter 1; a capsule and a cylinder of diameter 1 and height 2
// along Y; a 10 x 10 plane on XZ facing +Y; a 1 x 1 quad on XY facing -Z (towards a camera
// that looks along +Z).
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace frontend {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh);

}  // namespace frontend
