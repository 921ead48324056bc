/*
 * Keeps a toggle's state, checkmark and change event in step.
 */
#include "engine/ui/toggle.h"

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // The isOn field can be authored as off, so the checkmark is matched to it at creation.
    ShowCheckmark();
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    // Raised last, so listeners find the new state and checkmark in place.
    if (notify) onValueChanged.Raise(EventValue(isOn_));
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = graphic.Get()) checkmark->SetEnabled(isOn_);
}

void Toggle::Describe(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>();
    b.Field("isOn", &Toggle::isOn_);
    REELCRAFT_FIELD(b, graphic);
    REELCRAFT_FIELD(b, onValueChanged);
    b.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace engine
