#include "engine/render/render_settings.h"

#include "engine/render/render_service.h"
#include "engine/runtime/world.h"

namespace engine {

RenderSettingsValues& RenderSettings::Of(World& world) {
    return world.Service<RenderService>().Settings();
}

void RenderSettings::OnCreate() {
    world().Service<RenderService>().Add(*this);
}

}  // namespace engine
