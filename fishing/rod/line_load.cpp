#include "fishing/rod/line_load.h"

#include "fishing/loot_data/fishing_loot_data.h"

namespace Reelcraft::Fishing::Rod {

float LootWeightFactor(float lootWeight, int lootTier) {
    // The low tiers never divide: a Common tier is 0 and would divide by zero.
    if (lootTier < static_cast<int>(LootData::LootTier::Rare)) return 1.0f;
    const float w = lootWeight - lootWeight / static_cast<float>(lootTier);
    return w > 0.0f ? w : 1.0f;
}

float AttractBonus(float currentLineLoad, float maxLineLoad, int lootTier) {
    const float s = maxLineLoad == 0.0f ? 0.0f : engine::Clamp01(currentLineLoad / maxLineLoad);
    const float byTier = LootData::AttractBonusByTier[LootData::TierIndex(lootTier)];
    return 1.0f + s * (byTier * currentLineLoad - 1.0f);
}

float AttractSpeed(float angle, engine::Vector2 angleRange, float currentLineLoad,
                   float maxLineLoad, float baseAttractSpeed, int lootTier) {
    // A zero cap on the angle range leaves no bend to scale the bonus by.
    if (angleRange.y == 0.0f) return baseAttractSpeed;
    return baseAttractSpeed +
           (angle / angleRange.y) * AttractBonus(currentLineLoad, maxLineLoad, lootTier);
}

}  // namespace Reelcraft::Fishing::Rod
