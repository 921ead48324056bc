#include "scene_components/material_alpha.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"

void MaterialAlpha::OnStart() {
    // The renderer's own copy: the wisp's fade never shows on others sharing the asset.
    if (auto* mesh = GetComponent<engine::SkinnedMeshRenderer>()) enemyAlpha = mesh->material();
}

void MaterialAlpha::OnUpdate() {
    fadetime = 0.5f * world().time().Now();
    if (enemyAlpha) enemyAlpha->color = engine::Color(1, 1, 1, fadetime);
}

void MaterialAlpha::Describe(engine::TypeBuilder<MaterialAlpha>& b) {
    b.State("fadetime", &MaterialAlpha::fadetime);
}
