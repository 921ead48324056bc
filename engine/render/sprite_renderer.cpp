/*
 * Describes the sprite renderer's fields by name, after those of its Renderer base; it does no
 * drawing.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/registry.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
    b.Base<Renderer>();
    REELCRAFT_FIELD(b, sprite);
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, flipX);
    REELCRAFT_FIELD(b, flipY);
    REELCRAFT_FIELD(b, sortingOrder);
}

}  // namespace engine
