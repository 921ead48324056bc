#include "flow/back_key.h"

#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"

void BackKey::Back() {
    for (const BackKeyExit& exit : exits) {
        const engine::Object* panel = exit.panel.Get();
        if (!panel || !panel->activeInHierarchy()) continue;
        engine::Button* button = exit.button.Get();
        if (button && button->enabled() && button->object().activeInHierarchy() &&
            button->IsInteractable())
            button->onClick.Raise();
        return;
    }
    onBackInPlay.Raise();
}

void BackKey::OnUpdate() {
    if (world().input().GetKeyDown(engine::KeyCode::Escape)) Back();
}
