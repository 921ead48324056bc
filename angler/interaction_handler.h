#pragma once
// On a usable object: what happens when the angler uses it, bound in the scene.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Example {

class InteractionHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<InteractionHandler>& b);

    engine::Event _interactionEvents;

    void InvokeEvents() { _interactionEvents.Raise(); }
};

}  // namespace Reelcraft::Example
