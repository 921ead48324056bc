/*
 * Keeps blend shape weights in a vector that grows to the highest index written, and describes the
 * mesh name and weights on top of the Renderer base's own description.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= kMaxBlendShapes) {
        LogError("SkinnedMeshRenderer on '" + object().Path() + "': blend shape index " +
                 std::to_string(index) + " is out of range");
        return;
    }
    // Growth fills the gap with zeros: writing index 3 into an empty vector makes four entries, 0
    // to 2 reading 0. The range check above caps it at 256 entries.
    if (index >= static_cast<int>(blendShapeWeights.size())) blendShapeWeights.resize(index + 1);
    blendShapeWeights[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) return 0.0f;
    return blendShapeWeights[index];
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& b) {
    b.Base<Renderer>();
    REELCRAFT_FIELD(b, sharedMesh);
    REELCRAFT_FIELD(b, blendShapeWeights);
}

}  // namespace engine
