/*
 * Forwards scripted clicks and presses to the pointer router reached through the world's UI
 * service, where they are accepted or refused.
 */
#include "engine/ui/pointer.h"

#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_service.h"
#include "engine/runtime/world.h"

namespace engine::ui {

bool ClickObject(World& world, Object& object, std::string& whyNot) {
    return UiService::Of(world).pointers().ClickObject(object, whyNot);
}

bool PressScreen(World& world, Vector2 screenPoint) {
    return UiService::Of(world).pointers().Press(screenPoint);
}

}  // namespace engine::ui
