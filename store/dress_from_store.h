#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
struct Material;
class SkinnedMeshRenderer;
}  // namespace engine

// Puts materials[index] on the mesh. The store outlives content changes, so an index outside
// the array leaves the mesh's material as the scene set it and logs one warning naming `what`.
void DressFromStore(const engine::Ref<engine::SkinnedMeshRenderer>& mesh,
                    const std::vector<std::shared_ptr<engine::Material>>& materials, int index,
                    std::string_view what);
