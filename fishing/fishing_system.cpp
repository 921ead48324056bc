/*
 * Drives the angler's frame, throws the float, ends attempts and registers the controller's data.
 * OnUpdate reels, then casts, then reads the buttons, so both steps act on the input of the
 * previous frame. Holding the cast button builds up _currentCastForce; letting go starts
 * CastingDelay, which waits, calls Cast and gives the float to the rod. The rod's _fishingFloat
 * and the _castFloat flag together keep a second cast from starting. The stop operations then
 * clear the loot, path and line state.
 */
#include "fishing/fishing_system.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system_body.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

namespace Reelcraft::Fishing {

namespace {
// The launch impulse is fixed; the charged force only feeds the cast bar and decides that a
// release casts at all.
constexpr float kLaunchForce = 8;
}  // namespace

// The controller created last becomes the shared instance. The timer starts at a full interval, 1
// second by default, because CheckingLoot counts it down to zero before its first roll.
void FishingSystem::OnCreate() {
    instance = engine::Ref<FishingSystem>(this);
    _catchCheckIntervalTimer = _advanced._catchCheckInterval;
}

void FishingSystem::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken over stays
    // reachable.
    if (instance.id() == entityId()) instance.Reset();
}

void FishingSystem::OnUpdate() {
    if (_fishingRod) {
        AttractFloat();
        CastFloat();
    }
    HandleInput();
    if (engine::Object* reelSound = ReelSound.Get()) reelSound->SetActive(_attractInput);
}

void FishingSystem::OnDisable() {
    // Deactivating the angler ends the launch routine before it clears the flag; disabling only
    // the controller would not, so it is stopped here too: either way casting is open again.
    if (castingDelay_) StopRoutine(castingDelay_);
    castingDelay_ = {};
    _castFloat = false;
}

// Both flags are true for as long as the button is held. No release is recorded: CastFloat infers
// it from a charge left over once _castInput is false.
void FishingSystem::HandleInput() {
    const engine::Input& input = world().input();
    _attractInput = input.GetButton("Fire2");
    _castInput = input.GetButton("Fire1");
}

void FishingSystem::CastFloat() {
    Rod::FishingRod* rod = _fishingRod.Get();
    if (!rod) return;
    // _castFloat covers the gap between the release and the moment the float exists, when the rod
    // has nothing to show yet.
    if (rod->_fishingFloat || _castFloat) return;
    // A broken line blocks charging as well as casting until FixFishingLine clears the flag.
    if (rod->_lineStatus._isLineBroken) return;
    // Without a rod tip there is nowhere to throw from; the rod has already reported it.
    engine::Object* attachment = rod->_line._lineAttachment.Get();
    if (!attachment) return;

    if (_castInput) {
        _currentCastForce = CalculateCastForce(_currentCastForce, _maxCastForce, _forceChargeRate);
        if (engine::Animator* animator = rod->Rod.Get()) {
            animator->SetBool("Cast", false);
            animator->SetBool("CastFloat", true);
        }
        // The view narrows while charging; CheckingLoot sets it to 66 after each bite roll.
        if (FovCameraController* fov = FovCameraController::instance.Get()) fov->SetFOVSmoothly(45);
        return;
    }
    // No button and no charge is the idle state. Any charge above zero, however small, goes on to
    // a cast.
    if (_currentCastForce == 0) return;

    // Position and direction are taken at the release, so turning or walking during the delay does
    // not change the throw. The direction is not normalised: a level rod facing (0, 0, 1) gives
    // (0, 1, 1), and with kLaunchForce 8 the impulse is (0, 8, 8), about 11.3 long.
    const engine::Vector3 spawnPoint = attachment->transform().position();
    const engine::Vector3 castDirection = rod->transform().forward() + engine::Vector3::Up();
    castingDelay_ = StartRoutine(CastingDelay(_spawnFloatDelay, castDirection, spawnPoint,
                                              kLaunchForce, _fishingFloatPrefab));
    // Without this reset the leftover charge would look like another release once casting is open
    // again.
    _currentCastForce = 0;
}

float FishingSystem::CalculateCastForce(float currentCastForce, float maxCastForce,
                                        float forceChargeRate) {
    // The charge grows linearly and stops at the maximum: at the default 4 per second it reaches
    // 20 after 5 seconds.
    return engine::Min(maxCastForce, currentCastForce + forceChargeRate * world().time().deltaTime);
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references to the caller's locals would dangle after the wait.
engine::Routine FishingSystem::CastingDelay(float delay, engine::Vector3 castDirection,
                                            engine::Vector3 spawnPoint, float castForce,
                                            engine::Template fishingFloatPrefab) {
    _castFloat = true;
    co_await engine::WaitSeconds{delay};
    engine::Object* launched = Cast(castDirection, spawnPoint, castForce, fishingFloatPrefab);
    // The rod is looked up again because it may have gone during the wait. When Cast returns null
    // the flag below is still cleared, so the player can try again.
    if (Rod::FishingRod* rod = _fishingRod.Get()) rod->_fishingFloat = launched;
    _castFloat = false;
}

engine::Object* FishingSystem::Cast(engine::Vector3 castDirection, engine::Vector3 spawnPoint,
                                    float castForce, const engine::Template& fishingFloatPrefab) {
    engine::Object* launched =
        world().Instantiate(fishingFloatPrefab, spawnPoint, engine::Quaternion::Identity());
    if (!launched) return nullptr;
    // The impulse stands left of the && so that it is applied on every cast; only the message is
    // limited to once. A float without a body is still returned and becomes the rod's float.
    if (!AddBodyImpulse(*launched, castDirection * castForce) && !loggedNoFloatBody_) {
        loggedNoFloatBody_ = true;
        engine::LogError("The fishing float template has no rigid body; the float is not thrown.");
    }
    return launched;
}

// Ends the attempt as a failure. Each part is guarded separately, so loot, path, manager and
// sequencer are dealt with even when there is no rod.
void FishingSystem::ForceStopFishing() {
    Rod::FishingRod* rod = _fishingRod.Get();
    if (rod) DestroyFloat(*rod);
    _advanced._caughtLootData.reset();
    _advanced._caughtLoot = false;
    if (rod) ClearLineStatus(*rod);
    _fishingFloatPathfinder.ClearPathData();
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelFail();
    if (SequentialActivator* sequencer = SequentialActivator::instance.Get())
        sequencer->ResetToInitialState();
}

// Ends the attempt as a success. Unlike ForceStopFishing it leaves the float alone, and CastFloat
// stays shut while the rod still refers to one.
void FishingSystem::forceStopCustom() {
    _advanced._caughtLootData.reset();
    _advanced._caughtLoot = false;
    _fishingFloatPathfinder.ClearPathData();
    if (SequentialActivator* sequencer = SequentialActivator::instance.Get())
        sequencer->FishingEnd = false;
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelComplete();
    if (Rod::FishingRod* rod = _fishingRod.Get()) ClearLineStatus(*rod);
}

// The old bait is dropped back into the world before it is replaced, one unit ahead of the angler
// and one up: from the origin facing (0, 0, 1) that is (0, 1, 1). A null argument just takes the
// bait off.
void FishingSystem::AddBait(BaitDataRef baitData) {
    if (_bait && _bait->_baitPrefab.IsSet()) {
        const engine::Transform& self = transform();
        const engine::Vector3 dropPoint = self.position() + self.forward() + engine::Vector3::Up();
        world().Instantiate(_bait->_baitPrefab, dropPoint, engine::Quaternion::Identity());
    }
    _bait = std::move(baitData);
}

// Null is accepted by CheckLootIsCatch, which then rolls against the default percentages.
void FishingSystem::AddCustomCatchProbabilityData(CatchProbabilityRef catchProbabilityData) {
    _advanced._catchProbabilityData = std::move(catchProbabilityData);
}

void FishingSystem::FixFishingLine() {
    Rod::FishingRod* rod = _fishingRod.Get();
    if (rod && rod->_lineStatus._isLineBroken) rod->_lineStatus._isLineBroken = false;
}

// Resets the load, the reel speed and the rod's caught flag. The broken flag and the line length
// are left to FixFishingLine and DestroyFloat.
void FishingSystem::ClearLineStatus(Rod::FishingRod& rod) {
    rod._lineStatus._attractFloatSpeed = 0;
    rod._lineStatus._currentOverLoad = 0;
    rod._lineStatus._currentLineLoad = 0;
    rod._lootCaught = false;
}

void FishingSystem::DestroyFloat(Rod::FishingRod& rod) {
    if (engine::Object* fishingFloat = rod._fishingFloat.Get()) world().Destroy(fishingFloat);
    // Emptied at once so that CastFloat no longer sees a float on this rod.
    rod._fishingFloat.Reset();
    // The line went with the float; the next float's line starts from nothing.
    rod._lineStatus._currentLineLength = 0;
}

void LootCatchEvent::Describe(engine::TypeBuilder<LootCatchEvent>& b) {
    REELCRAFT_FIELD(b, _invokeCalls);
    REELCRAFT_FIELD(b, _event);
}

void AdvancedSettings::Describe(engine::TypeBuilder<AdvancedSettings>& b) {
    // The loot on the hook and its flag change during an attempt, so they are registered as state,
    // apart from the tuning fields.
    b.State("_caughtLootData", &AdvancedSettings::_caughtLootData);
    REELCRAFT_FIELD(b, _catchProbabilityData);
    b.State("_caughtLoot", &AdvancedSettings::_caughtLoot);
    REELCRAFT_FIELD(b, _returnSpeedWithoutLoot);
    REELCRAFT_FIELD(b, _catchCheckInterval);
    b.State("_lootWeight", &AdvancedSettings::_lootWeight);
}

void FishingSystem::Describe(engine::TypeBuilder<FishingSystem>& b) {
    REELCRAFT_FIELD(b, ReelSound);
    REELCRAFT_FIELD(b, _fishingRod);
    REELCRAFT_FIELD(b, _fishingLayer);
    REELCRAFT_FIELD(b, _bait);
    REELCRAFT_FIELD(b, _lootCatchType);
    REELCRAFT_FIELD(b, _showCatchEvent);
    REELCRAFT_FIELD(b, _lootCatchEvent);
    REELCRAFT_FIELD(b, _fishingFloatPrefab);
    REELCRAFT_FIELD(b, _maxCastForce);
    REELCRAFT_FIELD(b, _forceChargeRate);
    b.State("_currentCastForce", &FishingSystem::_currentCastForce);
    REELCRAFT_FIELD(b, _spawnFloatDelay);
    REELCRAFT_FIELD(b, _catchDistance);
    REELCRAFT_FIELD(b, _showAdvancedSettings);
    REELCRAFT_FIELD(b, _advanced);
    b.State("_attractInput", &FishingSystem::_attractInput);
    b.State("_castInput", &FishingSystem::_castInput);
    b.State("_castFloat", &FishingSystem::_castFloat);
    b.State("_catchCheckIntervalTimer", &FishingSystem::_catchCheckIntervalTimer);
    b.State("_randomSpeedChangerTimer", &FishingSystem::_randomSpeedChangerTimer);
    b.State("_randomSpeedChanger", &FishingSystem::_randomSpeedChanger);
    b.State("_finalSpeed", &FishingSystem::_finalSpeed);
    b.State("_fishingFloatPathfinder", &FishingSystem::_fishingFloatPathfinder);
    b.State("hasCaught", &FishingSystem::hasCaught);
    // Operations are registered under literal names, so renaming a method does not rename what a
    // scene binds to.
    b.Operation("ForceStopFishing", &FishingSystem::ForceStopFishing);
    b.Operation("forceStopCustom", &FishingSystem::forceStopCustom);
    b.Operation("AddBait", &FishingSystem::AddBait);
    b.Operation("AddCustomCatchProbabilityData", &FishingSystem::AddCustomCatchProbabilityData);
    b.Operation("FixFishingLine", &FishingSystem::FixFishingLine);
}

}  // namespace Reelcraft::Fishing
