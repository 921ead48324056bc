#pragma once
// What can be caught: one data asset per kind of loot, shared by every water that holds it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Fishing::LootData {

enum class LootTier : int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
enum class LootType : int32_t { Fish = 0, Item = 1 };
constexpr int EnumCount(LootType) {
    return 2;
}

inline constexpr int kLootTierCount = 5;
constexpr int EnumCount(LootTier) {
    return kLootTierCount;
}

struct LootWeightRange {
    static void Describe(engine::TypeBuilder<LootWeightRange>& b);

    float _minWeight = 0;
    float _maxWeight = 0;
};

struct FishingLootData {
    static void Describe(engine::TypeBuilder<FishingLootData>& b);

    LootTier _lootTier = LootTier::Common;
    LootType _lootType = LootType::Fish;
    LootWeightRange _weightRange;
    float _lootRarity = 0;
    std::string _lootName;
    std::string _lootDescription;
    engine::Template _lootPrefab;
};

// Per-tier tuning, indexed by the LootTier value.
inline constexpr std::array<float, kLootTierCount> LootSpeedByTier = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
inline constexpr std::array<float, kLootTierCount> ReelFactorByTier = {1.2f, 1.0f, 0.8f, 0.6f,
                                                                       0.5f};
inline constexpr std::array<float, kLootTierCount> AttractBonusByTier = {0.2f, 0.4f, 0.6f, 0.8f,
                                                                         1.0f};

// A tier value as a table index; content may hold values outside 0..4, which are clamped.
inline int TierIndex(int tier) {
    return tier < 0 ? 0 : (tier >= kLootTierCount ? kLootTierCount - 1 : tier);
}
inline bool IsValidTier(int tier) {
    return tier >= 0 && tier < kLootTierCount;
}

}  // namespace Reelcraft::Fishing::LootData
