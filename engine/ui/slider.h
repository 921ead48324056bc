#pragma once
// A value between minValue and maxValue that a person drags. A drag raises onValueChanged with
// each new value; setting the value from code raises nothing. The fill and handle rects follow
// the value so the windowed player draws the slider from plain images.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr int EnumCount(SliderDirection) {
    return 4;
}

class Slider final : public Selectable {
public:
    static void Describe(TypeBuilder<Slider>& b);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged{EventValueKind::Float};

    void OnCreate() override;

    // Within [minValue, maxValue], whole when wholeNumbers is set.
    float value() const { return Constrained(value_); }
    float normalizedValue() const;
    void SetValue(float value) { Set(value, false); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    void SetNormalizedValue(float t) { Set(LerpUnclamped(minValue, maxValue, Clamp01(t)), false); }

protected:
    void OnWidgetPressed(Vector2 screenPoint) override { FollowPointer(screenPoint); }
    void OnWidgetDragged(Vector2 screenPoint) override { FollowPointer(screenPoint); }

private:
    float value_ = 0.0f;

    float Constrained(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    bool vertical() const {
        return direction == SliderDirection::BottomToTop ||
               direction == SliderDirection::TopToBottom;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft ||
               direction == SliderDirection::TopToBottom;
    }
};

}  // namespace engine
