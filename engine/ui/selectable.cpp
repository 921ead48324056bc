/*
 * Works out a widget's usability and colour on request, from its own flags, its component state
 * and the canvas groups that apply to it. Because currentColor asks IsInteractable each time, a
 * change in any of these shows at the next read.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_service.h"

namespace engine {

void Selectable::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ResolveGroups(object()).interactable;
}

// The order is a priority: a widget both held down and hovered shows pressedColor, and a disabled
// one ignores both flags.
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

void Selectable::Describe(TypeBuilder<Selectable>& b) {
    REELCRAFT_FIELD(b, interactable);
    REELCRAFT_FIELD(b, normalColor);
    REELCRAFT_FIELD(b, highlightedColor);
    REELCRAFT_FIELD(b, pressedColor);
    REELCRAFT_FIELD(b, disabledColor);
    REELCRAFT_FIELD(b, targetGraphic);
    b.Operation("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
