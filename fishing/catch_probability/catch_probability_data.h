#pragma once
// Bite probabilities in whole percent per bait situation.
#include "engine/core/type_builder_fwd.h"
namespace Reelcraft::Fishing::CatchProbability {

// A probability in whole percent. It reads and converts as an int; content may only give 0 to
// 100 (a value outside is refused when the asset loads).
struct Percent {
    int value = 0;
    constexpr Percent(int percent = 0) : value(percent) {}
    constexpr operator int() const { return value; }
};

struct CatchProbabilityData {
    static void Describe(engine::TypeBuilder<CatchProbabilityData>& b);

    Percent _commonProbability = 5;
    Percent _uncommonProbability = 12;
    Percent _rareProbability = 22;
    Percent _epicProbability = 35;
    Percent _legendaryProbability = 45;
    float _minSafeFishingDistanceFactor = 10;
};

}  // namespace Reelcraft::Fishing::CatchProbability
