/*
 * Writes a level's look once, at start, into the render settings of its world.
 */
#include "scene_components/auto_climate.h"

#include "engine/core/registry.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

void AutoClimate::OnStart() {
    engine::RenderSettingsValues& look = engine::RenderSettings::Of(world());
    look.skybox = SkyBox;
    // The sky is already set by now, so a level without fog still gets it. Returning here leaves
    // the existing fog settings untouched rather than switching fog off.
    if (!Fog) return;
    look.fog = true;
    // A density only means something to the exponential modes.
    look.fogMode = engine::FogMode::Exponential;
    look.fogColor = FogClr;
    look.fogDensity = FogValue;
}

void AutoClimate::Describe(engine::TypeBuilder<AutoClimate>& b) {
    REELCRAFT_FIELD(b, SkyBox);
    REELCRAFT_FIELD(b, Fog);
    REELCRAFT_FIELD(b, FogClr);
    REELCRAFT_FIELD(b, FogValue);
}
