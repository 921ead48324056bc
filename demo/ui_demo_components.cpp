/*
 * Implements the click counter's label update and describes both binding targets, exposing their
 * values as state and their methods as operations.
 */
#include "demo/ui_demo_components.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace engine::demo {

void ClickCounter::Increment() {
    ++count;
    // The count goes up even when no label is set.
    if (Text* text = label.Get()) text->SetText("Clicks: " + std::to_string(count));
}

void ClickCounter::Describe(TypeBuilder<ClickCounter>& b) {
    b.State("count", &ClickCounter::count);
    REELCRAFT_FIELD(b, label);
    b.Operation("Increment", &ClickCounter::Increment);
}

void ValueRecorder::Describe(TypeBuilder<ValueRecorder>& b) {
    b.State("sliderValue", &ValueRecorder::sliderValue);
    b.State("sliderChanges", &ValueRecorder::sliderChanges);
    b.State("toggleValue", &ValueRecorder::toggleValue);
    b.State("toggleChanges", &ValueRecorder::toggleChanges);
    // Registered under the method's own name, so renaming one means changing both.
    b.Operation("TakeSliderValue", &ValueRecorder::TakeSliderValue);
    b.Operation("TakeToggleValue", &ValueRecorder::TakeToggleValue);
}

}  // namespace engine::demo
