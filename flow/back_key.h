#pragma once
// The phone's back key (Escape on a desktop) in a gameplay scene. With a panel open it takes
// that panel's back or close choice, as if the player had pressed it; an open panel without
// one swallows the key. With no panel open it raises `onBackInPlay` (the scene pauses there).
// Panels are listed topmost first.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Button;
}

struct BackKeyExit {
    static void Describe(engine::TypeBuilder<BackKeyExit>& b);

    engine::Ref<engine::Object> panel;
    // Pressed by the back key while `panel` shows; none: the key does nothing there.
    engine::Ref<engine::Button> button;
};

class BackKey : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BackKey>& b);

    std::vector<BackKeyExit> exits;
    engine::Event onBackInPlay;

    // What one press of the back key does.
    void Back();

    void OnUpdate() override;
};
