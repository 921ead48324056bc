#include "scene_components/set_alpha.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"

namespace {

// Entry i is the renderer on direct child i. A model with fewer children than renderers fades
// the renderers it holds, in hierarchy order, so none is left out and none is read past the end.
template <class R>
void CollectByChild(const engine::Object& root, std::vector<engine::Ref<R>>& out) {
    std::vector<R*> found;
    root.GetComponentsInChildren(found);
    out.clear();
    if (root.childCount() < found.size()) {
        for (R* renderer : found) out.emplace_back(renderer);
        return;
    }
    for (size_t i = 0; i < found.size(); ++i)
        out.emplace_back(root.GetChild(i)->template GetComponent<R>());
}

}  // namespace

void SetAlpha::OnStart() {
    if (skinType == SkinType::SkinMeshRenderer) CollectByChild(object(), SkinMeshColor);
    if (skinType == SkinType::MeshRenderer) CollectByChild(object(), MeshRendererColor);
    if (extraMeshes == ExtraMeshes::HaveExtraMeshes) {
        for (CustomMeshes& entry : customMeshes) {
            entry.CustomMeshMaterials.clear();
            if (engine::MeshRenderer* mesh = entry.CustomMesh.Get())
                entry.CustomMeshMaterials = mesh->ownMaterials();
        }
    }
}

void SetAlpha::OnUpdate() {
    const float step = kRate * world().time().deltaTime;
    if (fadeType == FadeType::FadeOut) {
        if (Offset > 0) Offset -= step;
    } else if (fadeType == FadeType::FadeIn) {
        if (Offset < 1) Offset += step;
    } else {
        return;
    }
    Color_RunTime.a = Offset;
    if (skinType == SkinType::SkinMeshRenderer) {
        for (const auto& renderer : SkinMeshColor)
            if (engine::SkinnedMeshRenderer* r = renderer.Get()) Paint(*r);
    } else if (skinType == SkinType::MeshRenderer) {
        for (const auto& renderer : MeshRendererColor)
            if (engine::MeshRenderer* r = renderer.Get()) Paint(*r);
    }
    if (extraMeshes != ExtraMeshes::HaveExtraMeshes) return;
    for (CustomMeshes& entry : customMeshes) {
        engine::MeshRenderer* mesh = entry.CustomMesh.Get();
        if (!mesh) continue;
        entry.CustomMeshMaterials = mesh->ownMaterials();
        for (const auto& material : entry.CustomMeshMaterials) material->color = Color_RunTime;
    }
}

// The renderer's own copy of its first material: a fade never shows on another renderer that
// shares the asset.
void SetAlpha::Paint(engine::Renderer& renderer) {
    renderer.material()->color = Color_RunTime;
}

void CustomMeshes::Describe(engine::TypeBuilder<CustomMeshes>& b) {
    REELCRAFT_FIELD(b, CustomMesh);
}

void SetAlpha::Describe(engine::TypeBuilder<SetAlpha>& b) {
    REELCRAFT_FIELD(b, fadeType);
    REELCRAFT_FIELD(b, skinType);
    REELCRAFT_FIELD(b, extraMeshes);
    REELCRAFT_FIELD(b, customMeshes);
    REELCRAFT_FIELD(b, Color_RunTime);
    REELCRAFT_FIELD(b, Offset);
}
