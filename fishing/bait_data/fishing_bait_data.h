#pragma once
// What bait does: its tier selects the bite probability and the highest loot tier it lands.
#include <cstdint>
#include <string>

#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Fishing::BaitData {

enum class BaitTier : int32_t { Uncommon = 0, Rare = 1, Epic = 2, Legendary = 3 };
constexpr int EnumCount(BaitTier) {
    return 4;
}

struct FishingBaitData {
    static void Describe(engine::TypeBuilder<FishingBaitData>& b);

    BaitTier _baitTier = BaitTier::Uncommon;
    std::string _baitName;
    std::string _baitDescription;
    engine::Template _baitPrefab;
};

}  // namespace Reelcraft::Fishing::BaitData
