#include "fishing/catch_probability/catch_probability_data.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::CatchProbability {

void CatchProbabilityData::Describe(engine::TypeBuilder<CatchProbabilityData>& b) {
    REELCRAFT_FIELD(b, _commonProbability).Range(0, 100);
    REELCRAFT_FIELD(b, _uncommonProbability).Range(0, 100);
    REELCRAFT_FIELD(b, _rareProbability).Range(0, 100);
    REELCRAFT_FIELD(b, _epicProbability).Range(0, 100);
    REELCRAFT_FIELD(b, _legendaryProbability).Range(0, 100);
    REELCRAFT_FIELD(b, _minSafeFishingDistanceFactor);
    b.Check([](const CatchProbabilityData& data, std::string& error) {
        if (data._commonProbability > 0 || data._uncommonProbability > 0 ||
            data._rareProbability > 0 || data._epicProbability > 0 ||
            data._legendaryProbability > 0) {
            return true;
        }
        error =
            "fields '_commonProbability' to '_legendaryProbability': all are 0, so nothing would "
            "ever bite";
        return false;
    });
}

}  // namespace Reelcraft::Fishing::CatchProbability
