#include "flow/levels_data.h"

#include "engine/core/registry.h"

void LevelsData::Describe(engine::TypeBuilder<LevelsData>& b) {
    REELCRAFT_FIELD(b, IfLevelConsistTime);
    REELCRAFT_FIELD(b, LevelsTime);
}
