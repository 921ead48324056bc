/*
 * Describes the event as a field and its raising as an operation under the name "InvokeEvents".
 */
#include "angler/interaction_handler.h"

#include "engine/core/registry.h"

namespace Reelcraft::Example {

void InteractionHandler::Describe(engine::TypeBuilder<InteractionHandler>& b) {
    REELCRAFT_FIELD(b, _interactionEvents);
    b.Operation("InvokeEvents", &InteractionHandler::InvokeEvents);
}

}  // namespace Reelcraft::Example
