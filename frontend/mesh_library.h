#pragma once
// The primitive meshes uploaded once: one vertex array per PrimitiveMesh.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "frontend/gl_handle.h"
#include "frontend/primitive_mesh_data.h"

namespace frontend {

// Fills a mesh's two buffers and records, in its vertex array, where positions and normals sit.
// Leaves the vertex array bound.
void UploadMeshBuffers(GLuint vertexArray, GLuint vertexBuffer, GLuint indexBuffer,
                       const std::vector<MeshVertex>& vertices,
                       const std::vector<uint32_t>& indices);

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
