#include "fishing/register_fishing_data.h"

#include <string>

#include "engine/core/registry.h"
#include "fishing/bait_data/fishing_bait_data.h"
#include "fishing/catch_probability/catch_probability_data.h"
#include "fishing/float/path_data.h"
#include "fishing/line/fishing_line_status.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing/loot_data/fishing_loot_data.h"

// Probabilities are whole percent: content outside 0 to 100 is a load error naming the field.
// Only this file reads or writes the type through the registry, so the specialisations live here.
namespace engine {
template <>
bool ReadValue<Reelcraft::Fishing::CatchProbability::Percent>(
    const Json& j, Reelcraft::Fishing::CatchProbability::Percent& out, FieldContext& context,
    std::string& error) {
    int percent = 0;
    if (!ReadValue(j, percent, context, error)) return false;
    if (percent < 0 || percent > 100) {
        error = std::to_string(percent) + " is outside 0 to 100 (a probability in percent)";
        return false;
    }
    out = percent;
    return true;
}
template <>
Json WriteValue<Reelcraft::Fishing::CatchProbability::Percent>(
    const Reelcraft::Fishing::CatchProbability::Percent& value) {
    return value.value;
}
}  // namespace engine

namespace Reelcraft::Fishing {

void RegisterFishingDataTypes() {
    using namespace LootData;
    using BaitData::FishingBaitData;
    using CatchProbability::CatchProbabilityData;
    using Line::FishingLineStatus;
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<LootTier>({"Common", "Uncommon", "Rare", "Epic", "Legendary"});
    r.RegisterEnum<LootType>({"Fish", "Item"});
    r.RegisterEnum<BaitData::BaitTier>({"Uncommon", "Rare", "Epic", "Legendary"});
    r.RegisterEnum<Float::SubstrateType>({"Water", "Land", "InAir"});

    r.RegisterRecord<LootWeightRange>("LootWeightRange")
        .Field("_minWeight", &LootWeightRange::_minWeight)
        .Field("_maxWeight", &LootWeightRange::_maxWeight);
    r.RegisterAsset<FishingLootData>("FishingLootData")
        .Field("_lootTier", &FishingLootData::_lootTier)
        .Field("_lootType", &FishingLootData::_lootType)
        .Field("_weightRange", &FishingLootData::_weightRange)
        .Field("_lootRarity", &FishingLootData::_lootRarity)
        .Field("_lootName", &FishingLootData::_lootName)
        .Field("_lootDescription", &FishingLootData::_lootDescription)
        .Field("_lootPrefab", &FishingLootData::_lootPrefab);
    r.RegisterAsset<FishingBaitData>("FishingBaitData")
        .Field("_baitTier", &FishingBaitData::_baitTier)
        .Field("_baitName", &FishingBaitData::_baitName)
        .Field("_baitDescription", &FishingBaitData::_baitDescription)
        .Field("_baitPrefab", &FishingBaitData::_baitPrefab);
    r.RegisterAsset<CatchProbabilityData>("CatchProbabilityData")
        .Field("_commonProbability", &CatchProbabilityData::_commonProbability)
        .Field("_uncommonProbability", &CatchProbabilityData::_uncommonProbability)
        .Field("_rareProbability", &CatchProbabilityData::_rareProbability)
        .Field("_epicProbability", &CatchProbabilityData::_epicProbability)
        .Field("_legendaryProbability", &CatchProbabilityData::_legendaryProbability)
        .Field("_minSafeFishingDistanceFactor",
               &CatchProbabilityData::_minSafeFishingDistanceFactor);
    r.RegisterRecord<FishingLineStatus>("FishingLineStatus")
        .Field("_maxLineLoad", &FishingLineStatus::_maxLineLoad)
        .Field("_overLoadDuration", &FishingLineStatus::_overLoadDuration)
        .Field("_maxLineLength", &FishingLineStatus::_maxLineLength)
        .Field("_currentLineLength", &FishingLineStatus::_currentLineLength)
        .Field("_currentOverLoad", &FishingLineStatus::_currentOverLoad)
        .Field("_currentLineLoad", &FishingLineStatus::_currentLineLoad)
        .Field("_attractFloatSpeed", &FishingLineStatus::_attractFloatSpeed)
        .Field("_isLineBroken", &FishingLineStatus::_isLineBroken);
    r.RegisterRecord<Float::PathData>("PathData")
        .Field("_pathPoint", &Float::PathData::_pathPoint)
        .Field("_waterNormal", &Float::PathData::_waterNormal);
    r.RegisterComponent<Loot::FishingLoot>("FishingLoot")
        .Field("_fishingLoot", &Loot::FishingLoot::_fishingLoot);
}

}  // namespace Reelcraft::Fishing
