#pragma once
// The scene's fog, ambient light and sky, held by one RenderSettings component per scene.
// RenderSettings::Of(world) is what game code writes and the windowed player reads: the active
// component's values, or, in a scene without one, per-world defaults that start afresh with
// each scene.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };
constexpr int EnumCount(FogMode) {
    return 3;
}

struct RenderSettingsValues {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    // exponential modes
    float fogStartDistance = 0;  // linear mode, metres
    float fogEndDistance = 300;  // linear mode, metres
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    Color skyColor{0.45f, 0.62f, 0.85f, 1};  // drawn when there is no sky material
    std::shared_ptr<Material> skybox;
};

class RenderSettings : public Component, public RenderSettingsValues {
public:
    static void Describe(TypeBuilder<RenderSettings>& b);

    static RenderSettingsValues& Of(World& world);

    void OnCreate() override;
};

}  // namespace engine
