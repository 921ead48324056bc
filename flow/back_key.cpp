/*
 * Polls Escape in OnUpdate and walks the ordered exits; the first panel active in the hierarchy
 * takes the press, and `onBackInPlay` is raised when no panel is active.
 */
#include "flow/back_key.h"

#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"

void BackKeyExit::Describe(engine::TypeBuilder<BackKeyExit>& b) {
    REELCRAFT_FIELD(b, panel);
    REELCRAFT_FIELD(b, button);
}

void BackKey::Describe(engine::TypeBuilder<BackKey>& b) {
    REELCRAFT_FIELD(b, exits);
    REELCRAFT_FIELD(b, onBackInPlay);
    b.Operation("Back", &BackKey::Back);
}

void BackKey::Back() {
    for (const BackKeyExit& exit : exits) {
        const engine::Object* panel = exit.panel.Get();
        if (!panel || !panel->activeInHierarchy()) continue;
        engine::Button* button = exit.button.Get();
        if (button && button->enabled() && button->object().activeInHierarchy() &&
            button->IsInteractable())
            button->onClick.Raise();
        // The topmost open panel ends the search even if its button could not be pressed, so one
        // press never reaches a panel beneath it or the in-play event.
        return;
    }
    onBackInPlay.Raise();
}

void BackKey::OnUpdate() {
    if (world().input().GetKeyDown(engine::KeyCode::Escape)) Back();
}
