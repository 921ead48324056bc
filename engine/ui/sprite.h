#pragma once
// An image an Image shows. Headless only its name and native size matter; the windowed player
// draws the image file when there is one, else a rectangle in the sprite's colour.
#include <string>

#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

struct Sprite {
    static void Describe(TypeBuilder<Sprite>& b);

    std::string name;
    Vector2 size{0.0f, 0.0f};  // native size in canvas units
    Color color = Color::White();
    std::string image;  // optional image file under the content folder
};

}  // namespace engine
