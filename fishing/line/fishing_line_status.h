/*
 * Keeps a line's limits beside the running values that the rod updates against them.
 */
#pragma once
// The state of one rod's line.
#include "engine/core/type_builder_fwd.h"
namespace Reelcraft::Fishing::Line {

struct FishingLineStatus {
    static void Describe(engine::TypeBuilder<FishingLineStatus>& b);

    float _maxLineLoad = 20;
    float _overLoadDuration = 2;
    float _maxLineLength = 15;
    float _currentLineLength = 0;
    // Seconds spent at full load so far; letting go of the reel sets it to 0.
    float _currentOverLoad = 0;
    float _currentLineLoad = 0;
    float _attractFloatSpeed = 0;
    bool _isLineBroken = false;
};

}  // namespace Reelcraft::Fishing::Line
