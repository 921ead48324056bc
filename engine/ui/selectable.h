#pragma once
// The base of widgets a person presses: buttons, toggles and sliders. Pointer routing tells a
// selectable about presses, drags and clicks; colours show its state in the windowed player.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& b);

    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    Ref<Graphic> targetGraphic;  // tinted by the state colours; the own graphic when unset

    void OnCreate() override;

    void SetInteractable(bool value) { interactable = value; }
    // Interactable, enabled, active and allowed by every canvas group above it.
    bool IsInteractable() const;

    // Hovered by the mouse pointer (this frame).
    bool isHighlighted() const { return highlighted_; }
    // Held down by a pointer or touch that pressed it.
    bool isPressed() const { return pressed_; }
    Color currentColor() const;
    Graphic* tintTarget() const;

protected:
    friend class PointerRouter;
    // The interface's own press and drag on this widget (the world pointer moments of every
    // component are OnPointerDown and OnPointerDrag, without a point).
    virtual void OnWidgetPressed(Vector2 /*screenPoint*/) {}
    virtual void OnWidgetDragged(Vector2 /*screenPoint*/) {}
    // A press and release on this widget; false when clicks mean nothing to it.
    virtual bool OnPointerClick() { return false; }
    virtual bool TakesClicks() const { return false; }

private:
    bool highlighted_ = false;
    bool pressed_ = false;
};

}  // namespace engine
