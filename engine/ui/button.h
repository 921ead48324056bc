#pragma once
// Raises onClick when a person presses and releases on it while it is interactable.
#include "engine/core/event.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& b);

    Event onClick;

protected:
    bool TakesClicks() const override { return true; }
    bool OnPointerClick() override {
        onClick.Raise();
        return true;
    }
};

}  // namespace engine
