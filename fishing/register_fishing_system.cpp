#include "fishing/register_fishing_system.h"

#include "engine/core/registry.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Fishing {

void RegisterFishingSystemTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<LootCatchType>({"SpawnItem", "InvokeEvent"});
    r.RegisterRecord<LootCatchEvent>("LootCatchEvent")
        .Field("_invokeCalls", &LootCatchEvent::_invokeCalls)
        .Field("_event", &LootCatchEvent::_event);
    r.RegisterRecord<AdvancedSettings>("AdvancedSettings")
        .Field("_caughtLootData", &AdvancedSettings::_caughtLootData)
        .Field("_catchProbabilityData", &AdvancedSettings::_catchProbabilityData)
        .Field("_caughtLoot", &AdvancedSettings::_caughtLoot)
        .Field("_returnSpeedWithoutLoot", &AdvancedSettings::_returnSpeedWithoutLoot)
        .Field("_catchCheckInterval", &AdvancedSettings::_catchCheckInterval)
        .Field("_lootWeight", &AdvancedSettings::_lootWeight);
    r.RegisterComponent<FishingSystem>("FishingSystem")
        .Field("ReelSound", &FishingSystem::ReelSound)
        .Field("_fishingRod", &FishingSystem::_fishingRod)
        .Field("_fishingLayer", &FishingSystem::_fishingLayer)
        .Field("_bait", &FishingSystem::_bait)
        .Field("_lootCatchType", &FishingSystem::_lootCatchType)
        .Field("_showCatchEvent", &FishingSystem::_showCatchEvent)
        .Field("_lootCatchEvent", &FishingSystem::_lootCatchEvent)
        .Field("_fishingFloatPrefab", &FishingSystem::_fishingFloatPrefab)
        .Field("_maxCastForce", &FishingSystem::_maxCastForce)
        .Field("_forceChargeRate", &FishingSystem::_forceChargeRate)
        .Field("_currentCastForce", &FishingSystem::_currentCastForce)
        .Field("_spawnFloatDelay", &FishingSystem::_spawnFloatDelay)
        .Field("_catchDistance", &FishingSystem::_catchDistance)
        .Field("_showAdvancedSettings", &FishingSystem::_showAdvancedSettings)
        .Field("_advanced", &FishingSystem::_advanced)
        .Field("_attractInput", &FishingSystem::_attractInput)
        .Field("_castInput", &FishingSystem::_castInput)
        .Field("_castFloat", &FishingSystem::_castFloat)
        .Field("_catchCheckIntervalTimer", &FishingSystem::_catchCheckIntervalTimer)
        .Field("_randomSpeedChangerTimer", &FishingSystem::_randomSpeedChangerTimer)
        .Field("_randomSpeedChanger", &FishingSystem::_randomSpeedChanger)
        .Field("_finalSpeed", &FishingSystem::_finalSpeed)
        // Readable once the path object's record is registered; the scene never sets it.
        .Field("_fishingFloatPathfinder", &FishingSystem::_fishingFloatPathfinder)
        .Field("hasCaught", &FishingSystem::hasCaught)
        .Operation("ForceStopFishing", &FishingSystem::ForceStopFishing)
        .Operation("forceStopCustom", &FishingSystem::forceStopCustom)
        .Operation("AddBait", &FishingSystem::AddBait)
        .Operation("AddCustomCatchProbabilityData", &FishingSystem::AddCustomCatchProbabilityData)
        .Operation("FixFishingLine", &FishingSystem::FixFishingLine);
}

}  // namespace Reelcraft::Fishing
