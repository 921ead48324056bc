/*
 * Binds both settings to the type builder and rejects a timed level whose limit is zero or below;
 * an untimed level passes with any value.
 */
#include "flow/levels_data.h"

#include "engine/core/registry.h"

void LevelsData::Describe(engine::TypeBuilder<LevelsData>& b) {
    REELCRAFT_FIELD(b, IfLevelConsistTime);
    REELCRAFT_FIELD(b, LevelsTime);
    b.Check([](const LevelsData& level, std::string& error) {
        if (!level.IfLevelConsistTime || level.LevelsTime > 0) return true;
        error = "field 'LevelsTime': is " + engine::Json(level.LevelsTime).dump() +
                "; a timed level needs a time above 0";
        return false;
    });
}
