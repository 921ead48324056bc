// The reel step of the fishing controller: surface, bite, line limit, empty retrieve, the fight
// and the landing.
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/fishing_system_body.h"
#include "fishing/float/fishing_float.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing {

namespace {
// The loot's own pull is fixed; the reel only steers it towards the angler.
constexpr float kFightFloatSpeed = 2;
// Children are found by zero-based position, not by name, so a float template has to keep the
// marker as its fourth child; reordering the children would switch a different object on and off.
constexpr int kReelMarkerChild = 3;
}  // namespace

// Runs one frame of reeling. The surface is read first, because the bite roll and the line limit
// depend on it, and the step then splits into the empty retrieve or the fight. Either branch can
// destroy the float, so nothing may touch it afterwards without fetching it from the rod again.
void FishingSystem::AttractFloat() {
    Rod::FishingRod* rod = _fishingRod.Get();
    if (!rod) return;
    engine::Object* fishingFloat = rod->_fishingFloat.Get();
    if (!fishingFloat) return;
    auto* floatComponent = fishingFloat->GetComponent<Float::FishingFloat>();
    if (!floatComponent) {
        // The step would meet the same broken float again in later calls, so the flag limits the
        // message to one per controller.
        if (!loggedNoFloatComponent_) {
            loggedNoFloatComponent_ = true;
            engine::LogError(
                "The fishing float has no FishingFloat component; it cannot be reeled.");
        }
        return;
    }

    const float dt = world().time().deltaTime;
    const engine::Vector3 angler = transform().position();
    const Float::SubstrateType surface = floatComponent->CheckSurface(_fishingLayer);
    if (surface == Float::SubstrateType::Water) {
        // The old flag goes in and the result replaces it before it is read below, so a bite made
        // here starts its fight in the same frame. Off the water the flag is left alone, and a
        // hooked loot stays hooked on land or in the air.
        _advanced._caughtLoot =
            CheckingLoot(_advanced._caughtLoot, _bait, _advanced._catchProbabilityData, angler,
                         fishingFloat->transform().position());
    }
    // Comes before the retrieve, so while an empty float is reeled over land the slide speed set
    // below replaces this pull.
    LineLengthLimitation(*fishingFloat, angler, rod->_lineStatus, surface);

    const bool reel = _attractInput;
    const bool hooked = _advanced._caughtLoot;
    if (!hooked) {
        if (!reel) return;  // an empty float stays where it lies
        const engine::Vector3 floatPosition = fishingFloat->transform().position();
        // Measured before this frame's movement: a float that only now moves into range is taken
        // back on the next reeled frame.
        const float distance = engine::Distance(angler, floatPosition);
        switch (surface) {
            // Reeling during the flight takes the float back from any distance. The return
            // matters, since the range check after the switch would destroy the float a second
            // time.
            case Float::SubstrateType::InAir:
                DestroyFloat(*rod);
                return;
            case Float::SubstrateType::Land: {
                // Scaled by the frame time on purpose: the slide is slower at higher frame rates.
                const float speed = _advanced._returnSpeedWithoutLoot * 120 * dt;
                // With a return speed of 3, a frame of 1/60 s gives 3 * 120 / 60 = 6, and a frame
                // of 1/120 s gives 3.
                SetBodyVelocity(*fishingFloat, (angler - floatPosition).Normalized() * speed);
                break;
            }
            case Float::SubstrateType::Water:
                // The null loot marks an empty retrieve; the fight makes the same call with its
                // loot and the fixed fight speed.
                _fishingFloatPathfinder.FloatBehavior(
                    nullptr, fishingFloat, angler, rod->_lineStatus._maxLineLength,
                    _advanced._returnSpeedWithoutLoot, reel, _fishingLayer, _catchDistance);
                break;
        }
        if (distance <= _catchDistance) DestroyFloat(*rod);
        return;
    }

    // The fight, on any surface, reeling or not.
    rod->_lootCaught = true;
    // Loot is drawn once per bite, in the first frame that finds no loot data. When nothing can be
    // hooked, GiveUpBite has already taken back both caught flags, including the one set just
    // above, so the step simply ends.
    if (!_advanced._caughtLootData && !ChooseLootForFight(*floatComponent, *rod)) return;
    // Held here: a stop inside the fight clears the field while the loot is still in use.
    const LootDataRef lootData = _advanced._caughtLootData;
    AttractWithLoot(lootData, fishingFloat, angler, _fishingLayer, reel, _advanced._lootWeight,
                    *rod);

    // A line that gave out during the fight has already taken the float away.
    fishingFloat = rod->_fishingFloat.Get();
    // Without reel input the fish loses no health and cannot be landed, however close it is, and
    // the marker keeps the state it last had.
    if (!reel || !fishingFloat) return;
    SequentialActivator* sequencer = SequentialActivator::instance.Get();
    const bool safeHand = sequencer && sequencer->FishIsInSafeHand;
    if (engine::Object* reelMarker = fishingFloat->GetChild(kReelMarkerChild)) {
        reelMarker->SetActive(!safeHand);
    } else if (!loggedNoReelMarker_) {
        loggedNoReelMarker_ = true;
        engine::LogError("The fishing float has no reel marker (child 3).");
    }
    // One unit of health takes ten seconds of reeling. The value may drop below zero, which is why
    // the landing check uses <= 0.
    if (sequencer) sequencer->FishHealth -= 0.1f * dt;
    const float distance = engine::Distance(angler, fishingFloat->transform().position());
    // Without a catch sequencer the fish counts as spent: it lands on distance alone.
    const float fishHealth = sequencer ? sequencer->FishHealth : 0.0f;
    // Must stay the last use of the float, because LandLoot destroys it.
    if (distance <= _catchDistance && fishHealth <= 0) LandLoot(*fishingFloat, *rod);
}

// Turns a bite into a fight: picks a loot that the current bait allows, draws its weight and
// spends the bait. The bait is reset only on success, as GiveUpBite needs it for its report and
// the angler keeps it after a failed bite.
bool FishingSystem::ChooseLootForFight(Float::FishingFloat& fishingFloat, Rod::FishingRod& rod) {
    LootDataList& lootDataList = fishingFloat.GetLootDataFormWaterObject();
    ReportUnfightableLoot(lootDataList);
    LootDataRef loot = ChooseFishingLoot(_bait, lootDataList);
    if (!loot) {
        GiveUpBite(fishingFloat.waterObject(), rod);
        return false;
    }
    _advanced._lootWeight =
        world().random().Range(loot->_weightRange._minWeight, loot->_weightRange._maxWeight);
    // The weight range has to be read before this line, since loot must not be used once it has
    // been moved from.
    _advanced._caughtLootData = std::move(loot);
    _bait.reset();  // the bait is used up
    return true;
}

// Turns the fight back into an empty float that stays out. The warning is given once per pair of
// water and bait, so changing either one brings it up again.
void FishingSystem::GiveUpBite(engine::Object* water, Rod::FishingRod& rod) {
    // Both flags are cleared ahead of the search because a pair that was already reported returns
    // from inside the loop.
    _advanced._caughtLoot = false;
    rod._lootCaught = false;
    for (const BiteReported& reported : bitesReported_)
        if (reported.water.Get() == water && reported.bait == _bait.get()) return;
    // The bait is remembered by address, so two separate baits of the same tier count as
    // different.
    bitesReported_.push_back({water, _bait.get()});
    engine::LogWarning(
        "Nothing in this water can be caught with the current bait; the bite got away.");
}

// Names the first loot with an invalid tier and then stops looking for good. A list without one is
// scanned again at the next bite. The entry is only reported and stays in the list.
void FishingSystem::ReportUnfightableLoot(const LootDataList& lootDataList) {
    if (loggedBadTier_) return;
    for (const LootDataRef& loot : lootDataList) {
        if (!loot || LootData::IsValidTier(static_cast<int>(loot->_lootTier))) continue;
        loggedBadTier_ = true;
        engine::LogError("Loot '" + loot->_lootName +
                         "' has a tier outside Common to Legendary; it can never be caught.");
        return;
    }
}

// Ends a won fight. The loot is thrown while its data and the float's position are still at hand;
// after that the float, the catch, the line status and the path are cleared, so the next cast
// starts without leftovers.
void FishingSystem::LandLoot(engine::Object& fishingFloat, Rod::FishingRod& rod) {
    // Copied by value up front, as the float may not be read once DestroyFloat has run.
    const engine::Vector3 floatPosition = fishingFloat.transform().position();
    const engine::Vector3 angler = transform().position();
    engine::LogInfo("Zovir Devir");
    if (SequentialActivator* sequencer = SequentialActivator::instance.Get())
        sequencer->FinishFishing();
    // The local reference keeps the loot data alive through GrabLoot, whatever happens to the
    // field meanwhile. A catch that spawns no item still reaches the clearing below.
    if (const LootDataRef lootData = _advanced._caughtLootData)
        GrabLoot(*lootData, floatPosition, angler);
    DestroyFloat(rod);
    _advanced._caughtLootData.reset();
    _advanced._caughtLoot = false;
    ClearLineStatus(rod);
    _fishingFloatPathfinder.ClearPathData();
}

// Pulls a float that lies beyond the line's length back towards the angler. On water it does
// nothing; there the maximum length is handed to the pathfinder instead. A line exactly at its
// maximum is left alone.
void FishingSystem::LineLengthLimitation(engine::Object& fishingFloat,
                                         engine::Vector3 transformPosition,
                                         const Line::FishingLineStatus& fishingLineStatus,
                                         Float::SubstrateType substrateType) {
    if (substrateType == Float::SubstrateType::Water) return;
    if (!(fishingLineStatus._maxLineLength < fishingLineStatus._currentLineLength)) return;
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;  // a frozen frame has no pull speed
    const float excess = fishingLineStatus._currentLineLength - fishingLineStatus._maxLineLength;
    // The speed that would remove the excess within one frame, capped at 5. At 1/60 s an excess of
    // 0.01 gives 0.6, while 2 would give 120 and is cut to 5. The excess is positive here, so only
    // the upper bound takes effect.
    const float speed = engine::Clamp(excess / dt, -5.0f, 5.0f);
    const engine::Vector3 towardsAngler =
        (transformPosition - fishingFloat.transform().position()).Normalized();
    SetBodyVelocity(fishingFloat, towardsAngler * speed);
}

// Works out the loot's speed and the reel's, blends the result into _finalSpeed and moves the
// float. The rod is asked even when the reel is idle, and since its answer can end the attempt,
// the state is checked after both speeds and before anything is written.
void FishingSystem::AttractWithLoot(const LootDataRef& lootData,
                                    engine::Ref<engine::Object> fishingFloat,
                                    engine::Vector3 transformPosition,
                                    engine::LayerMask fishingLayer, bool attractInput,
                                    float lootWeight, Rod::FishingRod& fishingRod) {
    if (!lootData) return;
    const float lootSpeed = CalculateLootSpeed(*lootData, lootWeight);
    const float attractSpeed = CalculateAttractSpeed(fishingRod, attractInput, lootWeight,
                                                     static_cast<int>(lootData->_lootTier));
    // An overloaded line may have ended the attempt: the float is gone and the path cleared.
    if (!fishingRod._fishingFloat || !_advanced._caughtLoot || !_advanced._caughtLootData) return;

    float speed = lootSpeed;
    if (attractInput) speed = CalculateFinalAttractSpeed(lootSpeed, attractSpeed, *lootData);
    // At 1/60 s the blend is 0.05, so each frame closes 5% of the gap: from 0 towards 4 the first
    // step gives 0.2. The cap at 1 keeps frames longer than a third of a second from overshooting
    // the target.
    const float blend = engine::Min(1.0f, engine::Max(0.0f, 3 * world().time().deltaTime));
    _finalSpeed += (speed - _finalSpeed) * blend;
    _fishingFloatPathfinder.FloatBehavior(lootData, fishingFloat, transformPosition,
                                          fishingRod._lineStatus._maxLineLength, kFightFloatSpeed,
                                          attractInput, fishingLayer, _catchDistance);
}

// The loot's strength is a base that grows with weight and tier, times a random factor between 1
// and 3 that is held for 2 to 4 seconds, so the pull changes in phases and not every frame. For
// example, weight 4 with a tier factor of 1 gives a base of 1.8, and a random factor of 2 makes it
// 3.6.
float FishingSystem::CalculateLootSpeed(const LootData::FishingLootData& lootData,
                                        float lootWeight) {
    _randomSpeedChangerTimer -= world().time().deltaTime;
    if (_randomSpeedChangerTimer < 0) {
        engine::Random& random = world().random();
        _randomSpeedChanger = random.Range(1.0f, 3.0f);
        _randomSpeedChangerTimer = random.Range(2.0f, 4.0f);
    }
    const int tier = LootData::TierIndex(static_cast<int>(lootData._lootTier));
    return _randomSpeedChanger * (lootWeight * 0.1f * LootData::LootSpeedByTier[tier] + 1.4f);
}

// Not a plain query: the rod's load step runs inside and can break the line, so call it once per
// fight frame and check the float afterwards.
float FishingSystem::CalculateAttractSpeed(Rod::FishingRod& fishingRod, bool /*attractInput*/,
                                           float lootWeight, int lootTier) {
    // The rod is asked with the controller's own reel input, whatever the caller passed.
    return fishingRod.CalculateLineLoad(_attractInput, lootWeight, lootTier)._attractFloatSpeed;
}

float FishingSystem::CalculateFinalAttractSpeed(float lootSpeed, float attractSpeed,
                                                const LootData::FishingLootData& lootData) {
    const int tier = LootData::TierIndex(static_cast<int>(lootData._lootTier));
    // The floor of 2 also covers a loot that outpulls the reel: an attract speed of 3 against 3.6
    // gives a negative difference and ends up as 2. With 10 against 4 and a factor of 0.5 the
    // result is 3.
    return engine::Max(2.0f, (attractSpeed - lootSpeed) * LootData::ReelFactorByTier[tier]);
}

void FishingSystem::GrabLoot(const LootData::FishingLootData& lootData,
                             engine::Vector3 fishingFloatPosition,
                             engine::Vector3 transformPosition) {
    if (_lootCatchType == LootCatchType::InvokeEvent) {
        engine::LogWarning("This feature is under development. In version 1.0, it does not work.");
        return;
    }
    // With any other catch type the fight still ends as a landing, but no item appears and nothing
    // is logged.
    if (_lootCatchType != LootCatchType::SpawnItem) return;
    if (!lootData._lootPrefab.IsSet()) {
        engine::LogError("No loot prefab added!");
        return;
    }
    SpawnLootItem(lootData._lootPrefab, fishingFloatPosition, transformPosition);
}

// Creates the loot one unit above the float and throws it at the angler, harder the further away
// the float lies.
void FishingSystem::SpawnLootItem(const engine::Template& lootPrefab,
                                  engine::Vector3 fishingFloatPosition,
                                  engine::Vector3 transformPosition) {
    // Added before normalizing, so the throw gets steeper close in: on level ground it leaves at
    // 45 degrees from 3 m and at about 18 degrees from 9 m. It also leaves a usable direction when
    // both positions coincide.
    const engine::Vector3 lift{0, 3, 0};
    const engine::Vector3 direction =
        (transformPosition - fishingFloatPosition + lift).Normalized();
    engine::Object* loot = world().Instantiate(
        lootPrefab, fishingFloatPosition + engine::Vector3::Up(), engine::Quaternion::Identity());
    if (!loot) return;
    // The direction has length one, so this alone sets the impulse: a distance of 4 gives 5.
    const float strength = engine::Distance(fishingFloatPosition, transformPosition) / 0.8f;
    // The impulse has to stay on the left of the &&; behind the flag, loot would no longer be
    // thrown once the message had been logged.
    if (!AddBodyImpulse(*loot, direction * strength) && !loggedNoLootBody_) {
        loggedNoLootBody_ = true;
        engine::LogError("Loot template '" + lootPrefab.path +
                         "' has no rigid body; the landed loot is not thrown.");
    }
}

}  // namespace Reelcraft::Fishing
