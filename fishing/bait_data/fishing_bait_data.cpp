/*
 * Registers the bait's tier, texts and prefab with the type builder under the names of their
 * members.
 */
#include "fishing/bait_data/fishing_bait_data.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::BaitData {

void FishingBaitData::Describe(engine::TypeBuilder<FishingBaitData>& b) {
    REELCRAFT_FIELD(b, _baitTier);
    REELCRAFT_FIELD(b, _baitName);
    REELCRAFT_FIELD(b, _baitDescription);
    REELCRAFT_FIELD(b, _baitPrefab);
}

}  // namespace Reelcraft::Fishing::BaitData
