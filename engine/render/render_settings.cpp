/*
 * Connects the settings component to RenderService: OnCreate adds it to the list that Settings()
 * searches. Of returns a reference to either the component's own values or the service's fallback,
 * so writes through it stick.
 */
#include "engine/render/render_settings.h"

#include "engine/core/registry.h"
#include "engine/render/render_service.h"
#include "engine/runtime/world.h"

namespace engine {

RenderSettingsValues& RenderSettings::Of(World& world) {
    return world.Service<RenderService>().Settings();
}

void RenderSettings::OnCreate() {
    world().Service<RenderService>().Add(*this);
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& b) {
    REELCRAFT_FIELD(b, fog);
    REELCRAFT_FIELD(b, fogMode);
    REELCRAFT_FIELD(b, fogColor);
    REELCRAFT_FIELD(b, fogDensity);
    REELCRAFT_FIELD(b, fogStartDistance);
    REELCRAFT_FIELD(b, fogEndDistance);
    REELCRAFT_FIELD(b, ambientLight);
    REELCRAFT_FIELD(b, skyColor);
    REELCRAFT_FIELD(b, skybox);
}

}  // namespace engine
