/*
 * Enters the fishing data types in the shared type registry under the names that content uses for
 * them.
 */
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
    auto& r = engine::TypeRegistry();
    // Each name's position equals its enumerator's value: "Rare" is at position 2 and
    // LootTier::Rare is 2. Keep both lists in step when adding a tier.
    r.RegisterEnum<LootData::LootTier>({"Common", "Uncommon", "Rare", "Epic", "Legendary"});
    r.RegisterEnum<LootData::LootType>({"Fish", "Item"});
    // Bait has no "Common", so positions are one lower than for loot: "Rare" is at 1 here.
    r.RegisterEnum<BaitData::BaitTier>({"Uncommon", "Rare", "Epic", "Legendary"});
    r.RegisterEnum<Float::SubstrateType>({"Water", "Land", "InAir"});

    r.RegisterRecord<LootData::LootWeightRange>("LootWeightRange");
    r.RegisterAsset<LootData::FishingLootData>("FishingLootData");
    r.RegisterAsset<BaitData::FishingBaitData>("FishingBaitData");
    r.RegisterAsset<CatchProbability::CatchProbabilityData>("CatchProbabilityData");
    r.RegisterRecord<Line::FishingLineStatus>("FishingLineStatus");
    r.RegisterRecord<Float::PathData>("PathData");
    r.RegisterComponent<Loot::FishingLoot>("FishingLoot");
}

}  // namespace Reelcraft::Fishing
