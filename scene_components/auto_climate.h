#pragma once
// A level's sky and haze: puts its sky material on the scene and, with `Fog`, switches on
// exponential fog of its colour and density.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
struct Material;
}

class AutoClimate : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoClimate>& b);

    std::shared_ptr<engine::Material> SkyBox;
    bool Fog = false;
    engine::Color FogClr{0.5f, 0.5f, 0.5f, 1};
    float FogValue = 0.01f;  // fog density

    void OnStart() override;
};
