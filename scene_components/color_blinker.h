#pragma once
// Fades its renderer's colour back and forth between two colours, `FadeDuration` seconds each
// way, in game time. The first fade begins at game time 0, so one created later starts at its
// end colour and turns round on its first frame.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
struct Material;
}

class ColorBlinker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ColorBlinker>& b);

    float FadeDuration = 1;
    engine::Color Color1{0.5f, 0.5f, 0.5f, 1};
    engine::Color Color2{1, 1, 1, 1};

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Color startColor;
    engine::Color endColor;
    float lastColorChangeTime = 0;
    std::shared_ptr<engine::Material> material;
};
