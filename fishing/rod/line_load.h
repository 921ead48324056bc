#pragma once
// The numbers behind the line load: how much a loot's weight counts, and how much faster the
// reel pulls under load.
#include "engine/math/math.h"

namespace Reelcraft::Fishing::Rod {

// Common and Uncommon loot count as 1; from Rare up the weight less its share by tier
// (half, two thirds, three quarters), or 1 when that is not above 0. Tier must be 0..4.
float LootWeightFactor(float lootWeight, int lootTier);

// 1 with no load, up to AttractBonusByTier[tier] x load at full load. Tier must be 0..4.
float AttractBonus(float currentLineLoad, float maxLineLoad, int lootTier);

// The base speed plus the bonus scaled by how far the line is bent away from the rod.
float AttractSpeed(float angle, engine::Vector2 angleRange, float currentLineLoad,
                   float maxLineLoad, float baseAttractSpeed, int lootTier);

}  // namespace Reelcraft::Fishing::Rod
