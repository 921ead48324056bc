#pragma once
// Placed on a water object: the loot that stretch of water holds. The list is shared: the loot
// choice reorders it in place and every later reader sees the new order.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "fishing/loot_data/fishing_loot_data.h"

namespace Reelcraft::Fishing::Loot {

class FishingLoot : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FishingLoot>& b);

    std::vector<std::shared_ptr<LootData::FishingLootData>> _fishingLoot;

    std::vector<std::shared_ptr<LootData::FishingLootData>>& GetFishingLoot() {
        return _fishingLoot;
    }
};

}  // namespace Reelcraft::Fishing::Loot
