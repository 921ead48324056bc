#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_service.h"
#include "engine/runtime/world.h"

namespace engine {

void Selectable::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ResolveGroups(object()).interactable;
}

Color Selectable::currentColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (highlighted_) return highlightedColor;
    return normalColor;
}

Graphic* Selectable::tintTarget() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return object().GetComponent<Graphic>();
}

}  // namespace engine
