#pragma once
// A renderer of one of the built-in primitive meshes.
#include "engine/core/type_builder_fwd.h"
#include "engine/render/renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int EnumCount(PrimitiveMesh) {
    return 6;
}

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& b);

    PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace engine
