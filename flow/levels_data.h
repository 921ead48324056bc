#pragma once
// One level's settings, authored per level in the gameplay scene.
#include "engine/core/type_builder_fwd.h"

struct LevelsData {
    static void Describe(engine::TypeBuilder<LevelsData>& b);

    bool IfLevelConsistTime = false;  // the level has a time limit
    float LevelsTime = 0;             // the limit, seconds
};
