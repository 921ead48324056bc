/*
 * Keeps a number within its limits and mirrors it into the anchors of the fill and handle rects.
 * FollowPointer turns a screen point into a fraction of the track and then into a value, Set
 * constrains and stores it, UpdateVisuals moves the rects, and the change event comes last.
 */
#include "engine/ui/slider.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"

namespace engine {

void Slider::OnCreate() {
    Selectable::OnCreate();
    // value_ is described as a plain field, which bypasses Set, so it is constrained here before
    // it is first shown.
    value_ = Constrained(value_);
    UpdateVisuals();
}

float Slider::Constrained(float value) const {
    const float lo = Min(minValue, maxValue);
    const float hi = Max(minValue, maxValue);
    // Only NaN differs from itself; it becomes the lower limit, since comparisons in a clamp
    // cannot be relied on to remove it.
    if (value != value) value = lo;
    value = Clamp(value, lo, hi);
    return wholeNumbers ? Round(value) : value;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return InverseLerp(minValue, maxValue, value());
}

void Slider::Set(float value, bool notify) {
    const float before = this->value();
    value_ = Constrained(value);
    UpdateVisuals();
    // Compared after constraining, so pushing against a limit raises nothing: with limits 0 and 1
    // and a value of 1, Set(5) stores 1 again.
    if (notify && value_ != before) onValueChanged.Raise(EventValue(value_));
}

void Slider::FollowPointer(Vector2 screenPoint) {
    // The handle slides within its parent's rect (or the fill's); without either, the slider's.
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = handleRect.Get(); handle && handle->object().parent())
        area = FindRectTransform(*handle->object().parent());
    if (const RectTransform* fill = fillRect.Get(); !area && fill && fill->object().parent())
        area = FindRectTransform(*fill->object().parent());
    const Rect r = area ? area->screenRect() : LayoutOf(object()).ScreenRect();
    const float length = vertical() ? r.height : r.width;
    if (!(length > 0.0f)) return;
    float t =
        vertical() ? (screenPoint.y - r.yMin()) / length : (screenPoint.x - r.xMin()) / length;
    t = Clamp01(t);
    if (reversed()) t = 1.0f - t;
    // With limits 0 and 10, a point a quarter along a reversed track gives 0.75 and so 7.5.
    Set(LerpUnclamped(minValue, maxValue, t), true);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = Vector2::Zero();
        Vector2 hi = Vector2::One();
        Image* image = fill->object().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // The image cuts itself by its fill amount, so the anchors stay at full size;
            // shrinking them too would apply the fraction twice.
            image->SetFillAmount(t);
        } else if (reversed()) {
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = Vector2::Zero();
        Vector2 hi = Vector2::One();
        // Equal anchors pin the handle to one point along the track, while across it the anchors
        // still span the whole parent.
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Base<Selectable>();
    REELCRAFT_FIELD(b, minValue);
    REELCRAFT_FIELD(b, maxValue);
    REELCRAFT_FIELD(b, wholeNumbers);
    b.Field("value", &Slider::value_);
    REELCRAFT_FIELD(b, direction);
    REELCRAFT_FIELD(b, fillRect);
    REELCRAFT_FIELD(b, handleRect);
    REELCRAFT_FIELD(b, onValueChanged);
    b.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace engine
