/*
 * Names the fields of loot assets and weight ranges for content, and refuses a loot that could
 * never be drawn.
 */
#include "fishing/loot_data/fishing_loot_data.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::LootData {

void LootWeightRange::Describe(engine::TypeBuilder<LootWeightRange>& b) {
    REELCRAFT_FIELD(b, _minWeight);
    REELCRAFT_FIELD(b, _maxWeight);
}

void FishingLootData::Describe(engine::TypeBuilder<FishingLootData>& b) {
    REELCRAFT_FIELD(b, _lootTier);
    REELCRAFT_FIELD(b, _lootType);
    REELCRAFT_FIELD(b, _weightRange);
    REELCRAFT_FIELD(b, _lootRarity);
    REELCRAFT_FIELD(b, _lootName);
    REELCRAFT_FIELD(b, _lootDescription);
    REELCRAFT_FIELD(b, _lootPrefab);
    // Runs on the whole asset, and the message names the field and its value. NaN fails the
    // comparison as well, so it is refused along with 0 and negatives.
    b.Check([](const FishingLootData& loot, std::string& error) {
        // Drawn by rarity as a weight: a loot of weight 0 or below is never caught.
        if (loot._lootRarity > 0) return true;
        error = "field '_lootRarity': is " + engine::Json(loot._lootRarity).dump() +
                "; a loot needs a rarity above 0 to be caught";
        return false;
    });
}

}  // namespace Reelcraft::Fishing::LootData
