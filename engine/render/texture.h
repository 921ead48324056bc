#pragma once
// A generated picture: stripes or checks of two colours, `cells` of them across one repeat of
// the texture (u and v from 0 to 1). Authored as a data asset (type "Texture") and named by a
// material's main texture. Headless nothing draws it; the windowed player samples it the same
// way Sample does.
#include <string>

#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

enum class TexturePattern { Stripes, Checks };
constexpr int EnumCount(TexturePattern) {
    return 2;
}

struct Texture {
    static void Describe(TypeBuilder<Texture>& b);

    std::string name;
    TexturePattern pattern = TexturePattern::Stripes;
    Color color1 = Color::White();
    Color color2 = Color::Black();
    int cells = 4;  // stripes run across u; checks across both u and v

    // The colour at (u, v); the pattern repeats every whole unit of u and v.
    Color Sample(Vector2 uv) const;
    // What the texture looks like from afar: the mean of its two colours.
    Color Average() const;
};

}  // namespace engine
