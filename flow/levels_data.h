#pragma once
// One level's settings, authored per level in the gameplay scene.

struct LevelsData {
    bool IfLevelConsistTime = false;  // the level has a time limit
    float LevelsTime = 0;             // the limit, seconds
};
