#pragma once
// An on/off switch. A person's click flips it and raises onValueChanged with the new state;
// setting it from code raises nothing. The checkmark graphic shows only while it is on.
#include "engine/core/event.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle final : public Selectable {
public:
    static void Describe(TypeBuilder<Toggle>& b);

    Ref<Graphic> graphic;
    Event onValueChanged{EventValueKind::Bool};

    void OnCreate() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, false); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

protected:
    bool TakesClicks() const override { return true; }
    bool OnPointerClick() override {
        Set(!isOn_, true);
        return true;
    }

private:
    bool isOn_ = true;

    void Set(bool on, bool notify);
    void ShowCheckmark();
};

}  // namespace engine
