#include "engine/ui/on_screen_button.h"

#include "engine/ui/ui_service.h"
#include "engine/runtime/world.h"

namespace engine {

void OnScreenButton::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

}  // namespace engine
