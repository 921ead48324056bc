#include "fishing/catch_probability/catch_probability_data.h"

#include <string>

#include "engine/core/registry.h"

// Probabilities are whole percent, read as plain integers; the fields' Range refuses content
// outside 0 to 100. Only this file reads or writes the type through the registry (its Describe),
// so the specialisations live here.
namespace engine {
template <>
bool ReadValue<Reelcraft::Fishing::CatchProbability::Percent>(
    const Json& j, Reelcraft::Fishing::CatchProbability::Percent& out, FieldContext& context,
    std::string& error) {
    int percent = 0;
    if (!ReadValue(j, percent, context, error)) return false;
    out = percent;
    return true;
}
template <>
Json WriteValue<Reelcraft::Fishing::CatchProbability::Percent>(
    const Reelcraft::Fishing::CatchProbability::Percent& value) {
    return value.value;
}
}  // namespace engine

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
