#pragma once
// The custom meshes of mesh renderers (terrain and the like), uploaded when a renderer is first
// drawn or its mesh changes, and let go when a frame no longer draws it.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "frontend/gl_handle.h"

namespace engine {
class MeshRenderer;
}

namespace frontend {

class CustomMeshCache {
public:
    void BeginFrame();
    // Binds the renderer's mesh (uploading it when new or changed) and draws its triangles.
    void Draw(const engine::MeshRenderer& renderer);
    // Frees the meshes this frame did not draw.
    void EndFrame();

    size_t size() const { return meshes_.size(); }

private:
    struct GpuMesh {
        engine::EntityId renderer;
        uint64_t revision = 0;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        bool used = false;
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei drawCount = 0;
    };
    std::vector<GpuMesh> meshes_;

    static void Upload(GpuMesh& gpu, const engine::MeshRenderer& renderer);
};

}  // namespace frontend
