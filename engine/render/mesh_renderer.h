#pragma once
// A renderer of one of the built-in primitive meshes.
#include "engine/render/renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace engine
