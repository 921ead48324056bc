/*
 * Describes onClick as a field on top of Selectable's own.
 */
#include "engine/ui/button.h"

#include "engine/core/registry.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& b) {
    b.Base<Selectable>();
    REELCRAFT_FIELD(b, onClick);
}

}  // namespace engine
