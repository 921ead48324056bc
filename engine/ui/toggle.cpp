#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowCheckmark();
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    if (notify) onValueChanged.Raise(EventValue(isOn_));
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = graphic.Get()) checkmark->SetEnabled(isOn_);
}

}  // namespace engine
