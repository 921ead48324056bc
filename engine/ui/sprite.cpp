/*
 * Describes a sprite's name, size, colour and image file to the type builder.
 */
#include "engine/ui/sprite.h"

#include "engine/core/registry.h"

namespace engine {

void Sprite::Describe(TypeBuilder<Sprite>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, size);
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, image);
}

}  // namespace engine
