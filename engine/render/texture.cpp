/*
 * Computes a colour from a two-colour pattern with no stored pixels, and describes the pattern's
 * parameters as fields.
 */
#include "engine/render/texture.h"

#include <cmath>

#include "engine/core/registry.h"

namespace engine {

Color Texture::Sample(Vector2 uv) const {
    const float n = static_cast<float>(cells > 0 ? cells : 1);
    // Rounding down, not towards zero, keeps the cells equally wide below 0: with 4 cells, t =
    // -0.1 gives -0.4 and so cell -1, where a bare cast would give 0.
    const auto cell = [n](float t) { return static_cast<long>(std::floor(t * n)); };
    long index = cell(uv.x);
    if (pattern == TexturePattern::Checks) index += cell(uv.y);
    // Compared with 0 because an odd negative index leaves -1, not 1.
    return (index % 2 == 0) ? color1 : color2;
}

Color Texture::Average() const {
    return Lerp(color1, color2, 0.5f);
}

void Texture::Describe(TypeBuilder<Texture>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, pattern);
    REELCRAFT_FIELD(b, color1);
    REELCRAFT_FIELD(b, color2);
    REELCRAFT_FIELD(b, cells).Range(1, 256);
}

}  // namespace engine
