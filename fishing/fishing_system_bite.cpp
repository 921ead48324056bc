// The bite check and the loot choice of the fishing controller.
#include <cmath>
#include <limits>
#include <utility>

#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/fov_camera_controller.h"

namespace Reelcraft::Fishing {

bool FishingSystem::CheckingLoot(bool caughtLoot, const BaitDataRef& baitData,
                                 const CatchProbabilityRef& catchProbabilityData,
                                 engine::Vector3 transformPosition,
                                 engine::Vector3 fishingFloatPosition) {
    if (caughtLoot) return true;
    _catchCheckIntervalTimer -= world().time().deltaTime;
    if (_catchCheckIntervalTimer > 0) return false;
    const bool bite =
        CheckLootIsCatch(baitData, catchProbabilityData, transformPosition, fishingFloatPosition);
    // The overshoot of this frame is dropped on purpose: the next roll is a full interval away.
    _catchCheckIntervalTimer = _advanced._catchCheckInterval;
    if (FovCameraController* fov = FovCameraController::instance.Get()) fov->SetFOVSmoothly(66);
    if (!hasCaught) hasCaught = true;
    return bite;
}

bool FishingSystem::CheckLootIsCatch(const BaitDataRef& baitData,
                                     const CatchProbabilityRef& catchProbabilityData,
                                     engine::Vector3 transformPosition,
                                     engine::Vector3 fishingFloatPosition) {
    const int roll = world().random().Range(1, 100);  // 1 to 99
    const float distance = engine::Distance(transformPosition, fishingFloatPosition);
    static const CatchProbability::CatchProbabilityData kDefaults;
    const CatchProbability::CatchProbabilityData& data =
        catchProbabilityData ? *catchProbabilityData : kDefaults;

    int probability = data._commonProbability;
    if (baitData) {
        switch (baitData->_baitTier) {
            case BaitData::BaitTier::Uncommon:
                probability = data._uncommonProbability;
                break;
            case BaitData::BaitTier::Rare:
                probability = data._rareProbability;
                break;
            case BaitData::BaitTier::Epic:
                probability = data._epicProbability;
                break;
            case BaitData::BaitTier::Legendary:
                probability = data._legendaryProbability;
                break;
            default:
                return false;
        }
    }
    const int chance = CalculateProbabilityValueByCastDistance(
        static_cast<float>(probability), distance, data._minSafeFishingDistanceFactor);
    return roll <= chance;
}

int FishingSystem::CalculateProbabilityValueByCastDistance(float probability, float distance,
                                                           float minSafeFishingDistanceFactor) {
    float ratio = 0;
    if (minSafeFishingDistanceFactor != 0)
        ratio = engine::Clamp01(distance / minSafeFishingDistanceFactor);
    const float scaled = 0.7f * ratio;
    const float factor = 0.3f + scaled;
    // Truncated towards zero, saturating: content can put any number here.
    const float chance = probability * factor;
    if (std::isnan(chance)) return 0;
    if (chance >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (chance <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(chance);
}

int FishingSystem::LootTierLimit(const BaitDataRef& baitData) {
    // Bait tiers sit one below the loot tier of the same name; without bait only Common loot.
    return baitData ? static_cast<int>(baitData->_baitTier) + 1 : 0;
}

float FishingSystem::CalculateTotalRarity(const LootDataList& lootDataList) {
    float total = 0;
    for (const LootDataRef& loot : lootDataList)
        if (loot) total += loot->_lootRarity;
    return total;
}

void FishingSystem::CalculatePercentageRarity(const LootDataList& lootDataList, float totalRarity,
                                              std::vector<float>& out) {
    out.clear();
    for (const LootDataRef& loot : lootDataList) {
        // A list without positive total rarity holds nothing to choose from.
        const bool share = loot && totalRarity > 0;
        out.push_back(share ? loot->_lootRarity / totalRarity * 100 : 0.0f);
    }
}

std::vector<float> FishingSystem::CalculatePercentageRarity(const LootDataList& lootDataList,
                                                            float totalRarity) {
    std::vector<float> percentages;
    CalculatePercentageRarity(lootDataList, totalRarity, percentages);
    return percentages;
}

bool FishingSystem::HasEligibleLoot(const BaitDataRef& baitData, const LootDataList& lootDataList) {
    const int limit = LootTierLimit(baitData);
    for (const LootDataRef& loot : lootDataList)
        if (IsAllowedLoot(loot, limit)) return true;
    return false;
}

LootDataRef FishingSystem::ChooseFishingLoot(const BaitDataRef& baitData,
                                             LootDataList& lootDataList) {
    engine::Random& random = world().random();
    const int count = static_cast<int>(lootDataList.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.Range(i, count);
        std::swap(lootDataList[i], lootDataList[j]);
    }
    // One draw among the loot this bait allows, each as likely as its rarity: what drawing over
    // the whole list until an allowed loot comes up gives, without the draws that miss.
    const int limit = LootTierLimit(baitData);
    float allowedRarity = 0;
    for (const LootDataRef& loot : lootDataList)
        if (IsAllowedLoot(loot, limit)) allowedRarity += loot->_lootRarity;
    if (!(allowedRarity > 0)) return nullptr;
    const float roll = random.Range(0.0f, allowedRarity);

    float runningSum = 0;
    LootDataRef last;
    for (const LootDataRef& loot : lootDataList) {
        if (!IsAllowedLoot(loot, limit)) continue;
        runningSum += loot->_lootRarity;
        if (roll <= runningSum) return loot;
        last = loot;
    }
    return last;  // the sum fell short of the total by rounding
}

bool FishingSystem::IsAllowedLoot(const LootDataRef& loot, int tierLimit) {
    if (!loot || !(loot->_lootRarity > 0)) return false;
    // A tier outside the tables can never be fought, so it never comes back.
    const int tier = static_cast<int>(loot->_lootTier);
    return LootData::IsValidTier(tier) && tier <= tierLimit;
}

}  // namespace Reelcraft::Fishing
