#pragma once
// The primitive meshes uploaded once: one vertex array per PrimitiveMesh.
#include <array>

#include "engine/render/mesh_renderer.h"
#include "frontend/gl_handle.h"

namespace frontend {

class MeshLibrary {
public:
    MeshLibrary();

    // Binds the mesh's vertex array and draws its triangles.
    void Draw(engine::PrimitiveMesh mesh) const;

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    static constexpr size_t kMeshCount = 6;
    std::array<GpuMesh, kMeshCount> meshes_;
};

}  // namespace frontend
