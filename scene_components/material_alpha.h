#pragma once
// Drives the opacity of the material of the skinned mesh on its object from the game clock:
// white at half the scaled seconds since the game started, so it is opaque after 2 seconds and
// its alpha keeps growing past 1 afterwards.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct Material;
}

class MaterialAlpha : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MaterialAlpha>& b);

    void OnStart() override;
    void OnUpdate() override;

private:
    std::shared_ptr<engine::Material> enemyAlpha;
    float fadetime = 0;
};
