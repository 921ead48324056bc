/*
 * Registers the area number as a field limited to 0 through kMaxArea.
 */
#include "engine/navigation/navigation_area.h"

#include "engine/core/registry.h"

namespace engine {

void NavigationArea::Describe(TypeBuilder<NavigationArea>& b) {
    REELCRAFT_FIELD(b, area).Range(0, kMaxArea);
}

}  // namespace engine
