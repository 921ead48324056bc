#include "engine/render/mesh_renderer.h"

#include "engine/core/registry.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Base<Renderer>();
    REELCRAFT_FIELD(b, mesh);
}

}  // namespace engine
