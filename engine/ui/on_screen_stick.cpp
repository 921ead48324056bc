/*
 * Turns a screen point into a stick value: the offset from the rectangle's centre divided by
 * radius, cut to length 1.
 */
#include "engine/ui/on_screen_stick.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

namespace engine {

void OnScreenStick::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

Vector2 OnScreenStick::ValueAt(Vector2 screenPoint) const {
    // The negated test also catches a NaN radius.
    if (!(radius > 0.0f)) return {0, 0};
    // In the stick's own units, so the radius scales with the canvas.
    const RectLayout layout = LayoutOf(object());
    const Vector2 offset = layout.ToLocal(screenPoint) - layout.rect.center();
    const Vector2 value = offset * (1.0f / radius);
    const float length = value.Length();
    // With radius 80, offset (90, 120) gives (1.125, 1.5) of length 1.875, scaled back to (0.6,
    // 0.8).
    return length > 1.0f ? value * (1.0f / length) : value;
}

void OnScreenStick::Describe(TypeBuilder<OnScreenStick>& b) {
    REELCRAFT_FIELD(b, horizontalAxis);
    REELCRAFT_FIELD(b, verticalAxis);
    REELCRAFT_FIELD(b, radius);
    REELCRAFT_FIELD(b, knob);
}

}  // namespace engine
