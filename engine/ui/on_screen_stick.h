#pragma once
// A touch stick: a press (finger or mouse) that starts on it sets two named input axes to the
// press's offset from the stick's centre over `radius` (canvas units), clamped to length 1, and
// back to 0 on release. Other fingers keep pressing other controls at the same time. An optional
// knob (a child rect centred on the stick) shows where the stick is pushed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class RectTransform;

class OnScreenStick final : public Component {
public:
    static void Describe(TypeBuilder<OnScreenStick>& b);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100;
    Ref<RectTransform> knob;  // moved to value x radius from the centre; may be empty

    void OnCreate() override;

    bool isHeld() const { return held_; }
    Vector2 value() const { return value_; }
    // The stick's value for a press at a screen point.
    Vector2 ValueAt(Vector2 screenPoint) const;

private:
    friend class PointerRouter;
    bool held_ = false;
    Vector2 value_{0, 0};
    Vector2 fed_{0, 0};  // what the input axes were last given
};

}  // namespace engine
