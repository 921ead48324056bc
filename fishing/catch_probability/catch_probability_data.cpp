#include "fishing/catch_probability/catch_probability_data.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::CatchProbability {

void CatchProbabilityData::Describe(engine::TypeBuilder<CatchProbabilityData>& b) {
    REELCRAFT_FIELD(b, _commonProbability);
    REELCRAFT_FIELD(b, _uncommonProbability);
    REELCRAFT_FIELD(b, _rareProbability);
    REELCRAFT_FIELD(b, _epicProbability);
    REELCRAFT_FIELD(b, _legendaryProbability);
    REELCRAFT_FIELD(b, _minSafeFishingDistanceFactor);
}

}  // namespace Reelcraft::Fishing::CatchProbability
