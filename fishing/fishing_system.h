#pragma once
// The fishing scene's controller, on the angler: owns one attempt from the charged cast to the
// landed or lost loot. Each frame: the reel step (bite check, loot choice, fight, landing), then
// the cast step, then the two buttons.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "fishing/bait_data/fishing_bait_data.h"
#include "fishing/catch_probability/catch_probability_data.h"
#include "fishing/float/fishing_float_pathfinder.h"
#include "fishing/float/path_data.h"
#include "fishing/line/fishing_line_status.h"
#include "fishing/loot_data/fishing_loot_data.h"

namespace Reelcraft::Fishing {

namespace Rod {
class FishingRod;
}
namespace Float {
class FishingFloat;
}

enum class LootCatchType : int32_t { SpawnItem = 0, InvokeEvent = 1 };
constexpr int EnumCount(LootCatchType) {
    return 2;
}

using LootDataRef = std::shared_ptr<LootData::FishingLootData>;
using LootDataList = std::vector<LootDataRef>;
using BaitDataRef = std::shared_ptr<BaitData::FishingBaitData>;
using CatchProbabilityRef = std::shared_ptr<CatchProbability::CatchProbabilityData>;

// The event of the InvokeEvent catch type; kept for content, never raised.
struct LootCatchEvent {
    static void Describe(engine::TypeBuilder<LootCatchEvent>& b);

    int _invokeCalls = 1;
    engine::Event _event;
};

struct AdvancedSettings {
    static void Describe(engine::TypeBuilder<AdvancedSettings>& b);

    LootDataRef _caughtLootData;
    CatchProbabilityRef _catchProbabilityData;
    bool _caughtLoot = false;
    float _returnSpeedWithoutLoot = 3;
    float _catchCheckInterval = 1;
    float _lootWeight = 0;
};

class FishingSystem : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FishingSystem>& b);

    static inline engine::Ref<FishingSystem> instance;

    engine::Ref<engine::Object> ReelSound;
    engine::Ref<Rod::FishingRod> _fishingRod;
    engine::LayerMask _fishingLayer;
    BaitDataRef _bait;
    LootCatchType _lootCatchType = LootCatchType::SpawnItem;
    bool _showCatchEvent = false;
    LootCatchEvent _lootCatchEvent;
    engine::Template _fishingFloatPrefab;
    float _maxCastForce = 20;
    float _forceChargeRate = 4;
    float _currentCastForce = 0;
    float _spawnFloatDelay = 0.3f;
    float _catchDistance = 3.5f;
    bool _showAdvancedSettings = false;
    AdvancedSettings _advanced;
    bool _attractInput = false;
    bool _castInput = false;
    bool _castFloat = false;

private:
    float _catchCheckIntervalTimer = 0;
    float _randomSpeedChangerTimer = 2;
    float _randomSpeedChanger = 1;

public:
    float _finalSpeed = 0;
    Float::FishingFloatPathfinder _fishingFloatPathfinder;
    bool hasCaught = false;

    // ---- operations bound in the scene and called by the rod and the catch sequencer ----------
    void ForceStopFishing();
    void forceStopCustom();
    void AddBait(BaitDataRef baitData);
    void AddCustomCatchProbabilityData(CatchProbabilityRef catchProbabilityData);
    void FixFishingLine();

    // ---- steps of the frame; public so tests and tools can drive them one at a time ------------
    void HandleInput();
    void CastFloat();
    float CalculateCastForce(float currentCastForce, float maxCastForce, float forceChargeRate);
    engine::Routine CastingDelay(float delay, engine::Vector3 castDirection,
                                 engine::Vector3 spawnPoint, float castForce,
                                 engine::Template fishingFloatPrefab);
    engine::Object* Cast(engine::Vector3 castDirection, engine::Vector3 spawnPoint, float castForce,
                         const engine::Template& fishingFloatPrefab);

    // Bite check and loot choice.
    bool CheckingLoot(bool caughtLoot, const BaitDataRef& baitData,
                      const CatchProbabilityRef& catchProbabilityData,
                      engine::Vector3 transformPosition, engine::Vector3 fishingFloatPosition);
    bool CheckLootIsCatch(const BaitDataRef& baitData,
                          const CatchProbabilityRef& catchProbabilityData,
                          engine::Vector3 transformPosition, engine::Vector3 fishingFloatPosition);
    static int CalculateProbabilityValueByCastDistance(float probability, float distance,
                                                       float minSafeFishingDistanceFactor);
    LootDataRef ChooseFishingLoot(const BaitDataRef& baitData, LootDataList& lootDataList);
    static float CalculateTotalRarity(const LootDataList& lootDataList);
    static std::vector<float> CalculatePercentageRarity(const LootDataList& lootDataList,
                                                        float totalRarity);
    // The same into a kept buffer, so a bite allocates nothing once the buffer has grown.
    static void CalculatePercentageRarity(const LootDataList& lootDataList, float totalRarity,
                                          std::vector<float>& out);
    // Whether some entry can ever come back from ChooseFishingLoot with this bait.
    static bool HasEligibleLoot(const BaitDataRef& baitData, const LootDataList& lootDataList);
    // Present, of positive rarity and of a tier from Common up to `tierLimit`.
    static bool IsAllowedLoot(const LootDataRef& loot, int tierLimit);
    static int LootTierLimit(const BaitDataRef& baitData);

    // Reeling, line limit and landing.
    void AttractFloat();
    void LineLengthLimitation(engine::Object& fishingFloat, engine::Vector3 transformPosition,
                              const Line::FishingLineStatus& fishingLineStatus,
                              Float::SubstrateType substrateType);
    void AttractWithLoot(const LootDataRef& lootData, engine::Ref<engine::Object> fishingFloat,
                         engine::Vector3 transformPosition, engine::LayerMask fishingLayer,
                         bool attractInput, float lootWeight, Rod::FishingRod& fishingRod);
    float CalculateLootSpeed(const LootData::FishingLootData& lootData, float lootWeight);
    float CalculateAttractSpeed(Rod::FishingRod& fishingRod, bool attractInput, float lootWeight,
                                int lootTier);
    static float CalculateFinalAttractSpeed(float lootSpeed, float attractSpeed,
                                            const LootData::FishingLootData& lootData);
    void GrabLoot(const LootData::FishingLootData& lootData, engine::Vector3 fishingFloatPosition,
                  engine::Vector3 transformPosition);
    void SpawnLootItem(const engine::Template& lootPrefab, engine::Vector3 fishingFloatPosition,
                       engine::Vector3 transformPosition);

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // The launch delay under way, so a controller switched off in it casts nothing later.
    engine::RoutineHandle castingDelay_;

    // The waters and baits whose bite got away, each reported once.
    struct BiteReported {
        engine::Ref<engine::Object> water;
        const BaitData::FishingBaitData* bait = nullptr;
    };
    std::vector<BiteReported> bitesReported_;
    // Broken content is reported once per controller, not every frame.
    bool loggedNoFloatComponent_ = false;
    bool loggedNoFloatBody_ = false;
    bool loggedNoLootBody_ = false;
    bool loggedBadTier_ = false;
    bool loggedNoReelMarker_ = false;

    // The loot of the fight's first frame; false when none came back (given up, or next frame).
    bool ChooseLootForFight(Float::FishingFloat& fishingFloat, Rod::FishingRod& rod);
    void GiveUpBite(engine::Object* water, Rod::FishingRod& rod);
    void ReportUnfightableLoot(const LootDataList& lootDataList);
    void LandLoot(engine::Object& fishingFloat, Rod::FishingRod& rod);
    void ClearLineStatus(Rod::FishingRod& rod);
    void DestroyFloat(Rod::FishingRod& rod);
};

}  // namespace Reelcraft::Fishing
