#pragma once
// Gives its mesh renderer's first material one of `textures`, drawn uniformly before the first
// frame; without textures the material keeps its own.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct Texture;
}

class RandomTexture : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RandomTexture>& b);

    std::vector<std::shared_ptr<engine::Texture>> textures;

    void OnStart() override;
};
