/*
 * Assigns a randomly drawn list entry as the main texture of its renderer's material at start.
 * Both early returns come before the draw, so a component without textures or a renderer does not
 * advance the world's random sequence.
 */
#include "scene_components/random_texture.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/world.h"

void RandomTexture::OnStart() {
    if (textures.empty()) return;
    engine::MeshRenderer* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const int pick = world().random().Range(0, static_cast<int>(textures.size()));
    renderer->material()->mainTexture = textures[static_cast<size_t>(pick)];
}

void RandomTexture::Describe(engine::TypeBuilder<RandomTexture>& b) {
    REELCRAFT_FIELD(b, textures);
}
