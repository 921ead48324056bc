#pragma once
// Targets for the UI demo scene's event bindings: a click counter that writes its count on a
// label, and a recorder of the values a slider and a toggle report.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Text;
}

namespace engine::demo {

class ClickCounter final : public Component {
public:
    static void Describe(TypeBuilder<ClickCounter>& b);

    int count = 0;
    Ref<Text> label;  // shows "Clicks: N" when set

    void Increment();
};

// Bound with "dynamic": true, so each operation receives the widget's new value.
class ValueRecorder final : public Component {
public:
    static void Describe(TypeBuilder<ValueRecorder>& b);

    float sliderValue = 0;
    int sliderChanges = 0;
    bool toggleValue = false;
    int toggleChanges = 0;

    void TakeSliderValue(float value) {
        sliderValue = value;
        ++sliderChanges;
    }
    void TakeToggleValue(bool on) {
        toggleValue = on;
        ++toggleChanges;
    }
};

}  // namespace engine::demo
