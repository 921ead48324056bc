/*
 * Takes the material once at start, then writes a steadily growing offset to it on each physics
 * step.
 */
#include "scene_components/offset_material.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"

void OffsetMaterial::OnStart() {
    if (engine::MeshRenderer* renderer = object().GetComponent<engine::MeshRenderer>())
        material = renderer->material();
}

void OffsetMaterial::OnPhysicsStep() {
    // At 50 physics steps a second this adds 0.0125 a second.
    ofset += kStep;
    if (material) material->SetTextureOffset(engine::Material::kMainTexture, {ofset, 0});
}

void OffsetMaterial::Describe(engine::TypeBuilder<OffsetMaterial>& b) {
    b.State("ofset", &OffsetMaterial::ofset);
}
