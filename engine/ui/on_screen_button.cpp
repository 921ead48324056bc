/*
 * Resolves the control's key name to a key code once, when the component is created, and reports a
 * key name it does not know as an error in the described fields.
 */
#include "engine/ui/on_screen_button.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_service.h"

namespace engine {

void OnScreenButton::OnCreate() {
    // Resolved once, so the pointer routing compares no names per frame.
    keyCode_ = key.empty() ? KeyCode::None : KeyCodeFromName(key).value_or(KeyCode::None);
    UiService::Of(world()).Attach(*this);
}

void OnScreenButton::Describe(TypeBuilder<OnScreenButton>& b) {
    REELCRAFT_FIELD(b, controlName);
    REELCRAFT_FIELD(b, key);
    // An empty key passes, since a control may hold only a named button.
    b.Check([](const OnScreenButton& button, std::string& error) {
        if (button.key.empty() || KeyCodeFromName(button.key)) return true;
        error =
            "key: unknown key \"" + button.key + "\" (keys are named as in a scenario's key step)";
        return false;
    });
}

}  // namespace engine
