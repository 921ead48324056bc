/*
 * Exposes a line's record by name: three tuning limits as fields that a scene can set, and five
 * running values as state.
 */
#include "fishing/line/fishing_line_status.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Line {

void FishingLineStatus::Describe(engine::TypeBuilder<FishingLineStatus>& b) {
    REELCRAFT_FIELD(b, _maxLineLoad);
    REELCRAFT_FIELD(b, _overLoadDuration);
    REELCRAFT_FIELD(b, _maxLineLength);
    // State is looked up by these strings, so a renamed member needs its string changed too.
    b.State("_currentLineLength", &FishingLineStatus::_currentLineLength);
    b.State("_currentOverLoad", &FishingLineStatus::_currentOverLoad);
    b.State("_currentLineLoad", &FishingLineStatus::_currentLineLoad);
    b.State("_attractFloatSpeed", &FishingLineStatus::_attractFloatSpeed);
    b.State("_isLineBroken", &FishingLineStatus::_isLineBroken);
}

}  // namespace Reelcraft::Fishing::Line
