/*
 * Checks a stored index against the material list before replacing the mesh's material.
 */
#include "store/dress_from_store.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/skinned_mesh_renderer.h"

void DressFromStore(const engine::Ref<engine::SkinnedMeshRenderer>& mesh,
                    const std::vector<std::shared_ptr<engine::Material>>& materials, int index,
                    std::string_view what) {
    // With 3 materials, 0 to 2 pass while -1 and 3 warn; an empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        engine::LogWarning(
            fmt::format("{}: stored index {} is outside its {} materials; the "
                        "scene's material stays",
                        what, index, materials.size()));
        return;
    }
    // An empty mesh reference is skipped without a warning.
    if (engine::SkinnedMeshRenderer* m = mesh.Get())
        m->SetMaterial(materials[static_cast<size_t>(index)]);
}
