#pragma once
// A renderer of a named sprite, tinted by a colour.
#include <string>

#include "engine/render/renderer.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    static void Describe(engine::TypeBuilder<SpriteRenderer>& b);

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

}  // namespace engine
