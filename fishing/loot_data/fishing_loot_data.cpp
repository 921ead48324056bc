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
}

}  // namespace Reelcraft::Fishing::LootData
