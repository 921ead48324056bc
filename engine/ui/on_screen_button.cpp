#include "engine/ui/on_screen_button.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_service.h"

namespace engine {

void OnScreenButton::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

void OnScreenButton::Describe(TypeBuilder<OnScreenButton>& b) {
    REELCRAFT_FIELD(b, controlName);
}

}  // namespace engine
