#include "fishing/register_fishing_data.h"

#include "engine/core/registry.h"
#include "fishing/bait_data/fishing_bait_data.h"
#include "fishing/catch_probability/catch_probability_data.h"
#include "fishing/float/path_data.h"
#include "fishing/line/fishing_line_status.h"
#include "fishing/loot/fishing_loot.h"
#include "fishing/loot_data/fishing_loot_data.h"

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
        .Field("_lootPrefab", &FishingLootData::_lootPrefab)
        .Check([](const FishingLootData& loot, std::string& error) {
            // Drawn by rarity as a weight: a loot of weight 0 or below is never caught.
            if (loot._lootRarity > 0) return true;
            error = "field '_lootRarity': is " + engine::Json(loot._lootRarity).dump() +
                    "; a loot needs a rarity above 0 to be caught";
            return false;
        });
    r.RegisterAsset<FishingBaitData>("FishingBaitData")
        .Field("_baitTier", &FishingBaitData::_baitTier)
        .Field("_baitName", &FishingBaitData::_baitName)
        .Field("_baitDescription", &FishingBaitData::_baitDescription)
        .Field("_baitPrefab", &FishingBaitData::_baitPrefab);
    r.RegisterAsset<CatchProbabilityData>("CatchProbabilityData")
        .Field("_commonProbability", &CatchProbabilityData::_commonProbability)
        .Range(0, 100)
        .Field("_uncommonProbability", &CatchProbabilityData::_uncommonProbability)
        .Range(0, 100)
        .Field("_rareProbability", &CatchProbabilityData::_rareProbability)
        .Range(0, 100)
        .Field("_epicProbability", &CatchProbabilityData::_epicProbability)
        .Range(0, 100)
        .Field("_legendaryProbability", &CatchProbabilityData::_legendaryProbability)
        .Range(0, 100)
        .Field("_minSafeFishingDistanceFactor",
               &CatchProbabilityData::_minSafeFishingDistanceFactor)
        .Check([](const CatchProbabilityData& data, std::string& error) {
            if (data._commonProbability > 0 || data._uncommonProbability > 0 ||
                data._rareProbability > 0 || data._epicProbability > 0 ||
                data._legendaryProbability > 0) {
                return true;
            }
            error =
                "fields '_commonProbability' to '_legendaryProbability': all are 0, so "
                "nothing would ever bite";
            return false;
        });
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
