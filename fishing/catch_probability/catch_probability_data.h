#pragma once
// Bite probabilities in whole percent per bait situation.
#include "engine/core/type_builder_fwd.h"
namespace Reelcraft::Fishing::CatchProbability {

struct CatchProbabilityData {
    static void Describe(engine::TypeBuilder<CatchProbabilityData>& b);

    int _commonProbability = 5;
    int _uncommonProbability = 12;
    int _rareProbability = 22;
    int _epicProbability = 35;
    int _legendaryProbability = 45;
    float _minSafeFishingDistanceFactor = 10;
};

}  // namespace Reelcraft::Fishing::CatchProbability
