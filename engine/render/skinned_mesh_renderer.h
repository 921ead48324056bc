#pragma once
// A renderer of a named skinned mesh with blend shape weights (0 to 100 by convention).
#include <string>
#include <vector>

#include "engine/core/type_builder_fwd.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& b);

    static constexpr int kMaxBlendShapes = 256;

    std::string sharedMesh;
    std::vector<float> blendShapeWeights;

    // Headless there is no mesh to say how many shapes it has: the weights grow to the index
    // written. A negative index, or one of kMaxBlendShapes or more, is an error.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;  // 0 when never written
};

}  // namespace engine
