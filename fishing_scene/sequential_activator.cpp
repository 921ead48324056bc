/*
 * Drives one catch from its step objects to its completion. While the fish still has health,
 * outside calls advance the steps one at a time; once the health reaches the threshold, OnUpdate
 * takes over and repeats the pull every frame. FinishFishing then hides the player and starts the
 * presentation of a fish chosen by the combo, or completes the catch on the next frame when there
 * is none. Either way the end is ResetToInitialState, reached through the reveal's ResetUiFish or
 * through CompleteCatch.
 */
#include "fishing_scene/sequential_activator.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/axis_movement_and_rotation_controller.h"
#include "fishing_scene/camera_shake.h"
#include "fishing_scene/cs_fsih_ref.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/image_fill_controller.h"
#include "flow/game_manager.h"

namespace {
constexpr float kAutoPullCatchDistance = 4;
// Zero-based, so the marker must be the float's third child; reordering the float's children
// changes which one is shown.
constexpr size_t kSafeHandMarkerChild = 2;

// Unset or dead references are skipped, so optional scene slots may stay empty.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void SequentialActivator::OnCreate() {
    instance = engine::Ref<SequentialActivator>(this);
}

void SequentialActivator::OnDestroy() {
    // Clears the handle only if it still points here, so destroying an older sequencer cannot drop
    // a newer one that has already registered.
    if (instance.id() == entityId()) instance.Reset();
}

void SequentialActivator::OnUpdate() {
    // Comes before the early return, so ActivateNextObject is allowed again each frame even during
    // the pull.
    hasCalledThisFrame = false;
    // The threshold itself counts as spent: with the default 0.08, a health of 0.09 returns here
    // and 0.08 starts the pull.
    if (FishHealth > FishHealthWhenAutoPull) return;

    // The automatic final pull; the health never rises again, so it repeats every frame.
    if (Reelcraft::Fishing::FishingSystem* system = FishingSystemScript.Get()) {
        system->_attractInput = true;
        system->_catchDistance = kAutoPullCatchDistance;
    }
    // Repeated every frame, which is why a stop or reel-in command from an animation state holds
    // for just one frame during the pull.
    if (AxisMovementAndRotationController* reel = AxisMovementAndRotationController::instance.Get())
        reel->Decrement();
    // The flag keeps the shake from being started again on every frame of the pull.
    if (!OnPullingCameraShake) {
        ShakeMainCamera(world(), 0.5f, 2, 2, 2, -1);
        OnPullingCameraShake = true;
    }
    HideSteps();
    engine::Object* fishingFloat = FishingFloat.Get();
    // Everything below needs a live float, including FishIsInSafeHand and hiding the meter. A
    // float without its marker child only warns and goes on.
    if (!fishingFloat) return;
    if (engine::Object* marker = fishingFloat->GetChild(kSafeHandMarkerChild)) {
        marker->SetActive(true);
    } else if (!warnedNoSafeHandMarker_) {
        warnedNoSafeHandMarker_ = true;
        engine::LogWarning("The fishing float has no safe-hand marker (child 2).");
    }
    FishIsInSafeHand = true;
    if (ImageFillController* meter = ImageFillController::instance.Get())
        SetShown(meter->FillContainer, false);
}

void SequentialActivator::HideSteps() {
    for (const ObjectRef& step : gameObjectsArray) SetShown(step, false);
}

void SequentialActivator::WarnNoSteps() {
    if (warnedNoSteps_) return;
    warnedNoSteps_ = true;
    engine::LogWarning("The catch sequencer has no step objects; there is no step to show.");
}

void SequentialActivator::ActivateNextObject() {
    // Several calls within one frame advance a single step; the next OnUpdate lifts the block.
    if (hasCalledThisFrame) return;
    if (gameObjectsArray.empty()) {
        WarnNoSteps();
        return;
    }
    HideSteps();
    ++currentIndex;
    // Wraps round: with three steps, index 2 becomes 3 and then 0. With one step the same object
    // is hidden and shown again.
    if (currentIndex >= static_cast<int>(gameObjectsArray.size()) || currentIndex < 0)
        currentIndex = 0;
    SetShown(gameObjectsArray[static_cast<size_t>(currentIndex)], true);
    hasCalledThisFrame = true;
}

// Restores the step display and tells the controller to stop, even when there are no steps. The
// health and the pull's flags stay as they are.
void SequentialActivator::ResetToInitialState() {
    HideSteps();
    currentIndex = 0;
    hasCalledThisFrame = false;
    if (gameObjectsArray.empty())
        WarnNoSteps();
    else
        SetShown(gameObjectsArray.front(), true);
    // After a failure the level play manager ignores the completion this reports.
    if (Reelcraft::Fishing::FishingSystem* system = FishingSystemScript.Get())
        system->forceStopCustom();
}

void SequentialActivator::FinishFishing() {
    SetShown(Player, false);
    if (engine::Object* fish = GetRandomFishObject()) {
        fish->SetActive(true);
        return;
    }
    // Nothing to present, so no reveal will complete the level: complete it here. Not at once,
    // as the controller is still landing this loot and the reset clears what it lands.
    StartRoutine(CompleteCatchNextFrame());
}

// Returns null only if all three lists are empty. With combo 7 and no rare fish, distance 1 tries
// the common list and then the legendary one; with combo 12 and no legendary fish, it takes the
// rare list.
const SequentialActivator::FishList* SequentialActivator::ChooseFishContainer(int combo) const {
    const std::array<const FishList*, 3> tiers = {&CommonFishContainer, &RareFishContainer,
                                                  &LegendaryFishContainer};
    // Combos 0 to 4 give tier 0, 5 to 9 give tier 1, and 10 or more give tier 2.
    const int tier = combo >= kLegendaryCombo ? 2 : (combo >= kRareCombo ? 1 : 0);
    // The chosen tier first, then by distance from it, the lower tier first at equal distance.
    for (int distance = 0; distance < static_cast<int>(tiers.size()); ++distance) {
        for (const int candidate : {tier - distance, tier + distance}) {
            if (candidate < 0 || candidate >= static_cast<int>(tiers.size())) continue;
            if (!tiers[static_cast<size_t>(candidate)]->empty())
                return tiers[static_cast<size_t>(candidate)];
        }
    }
    return nullptr;
}

// Shows the stage and starts the timed routine but leaves the fish itself inactive; FinishFishing
// activates it.
engine::Object* SequentialActivator::GetRandomFishObject() {
    const ImageFillController* meter = ImageFillController::instance.Get();
    // A missing meter or a negative combo counts as 0, the common tier.
    const int combo = meter && meter->comboValue > 0 ? meter->comboValue : 0;
    const FishList* container = ChooseFishContainer(combo);
    engine::Object* fish = nullptr;
    if (container) {
        // The result is used directly as an index, so this relies on Range leaving out its upper
        // bound. The list is not empty, as ChooseFishContainer returns no empty ones.
        const int index = world().random().Range(0, static_cast<int>(container->size()));
        fish = (*container)[static_cast<size_t>(index)].Get();
    }
    if (!fish) {
        if (!warnedNoFish_) {
            warnedNoFish_ = true;
            engine::LogWarning(
                "The catch sequencer has no presentation fish; the catch completes without its "
                "presentation.");
        }
        return nullptr;
    }

    // The stage is switched on only once a fish is certain, so a catch without one never shows an
    // empty stage.
    SetShown(CsCam, true);
    SetShown(FishContainer, true);
    // A fish without CsFsihRef and one whose FishRef is unset are treated alike: the presentation
    // still plays, and HangingFish completes the catch itself.
    const CsFsihRef* ref = fish->GetComponent<CsFsihRef>();
    const ObjectRef reveal = ref ? ref->FishRef : ObjectRef{};
    if (!reveal && !warnedNoReveal_) {
        warnedNoReveal_ = true;
        engine::LogWarning("Presentation fish '" + fish->name() +
                           "' has no reveal object (CsFsihRef); the catch completes without it.");
    }
    StartRoutine(HangingFish(kTimeAfterCs, reveal, FishContainer));
    return fish;
}

// With the timings passed above, the fade starts after 1.7 seconds and the reveal shows at 2.2.
// The references are taken by value because the routine outlives the call that starts it;
// reference parameters could dangle across the waits.
engine::Routine SequentialActivator::HangingFish(float timeAfterCs, ObjectRef selectedFish,
                                                 ObjectRef CsFish) {
    co_await engine::WaitSeconds{timeAfterCs};
    if (gameManager* manager = gameManager::instance.Get()) SetShown(manager->FadingImg, true);
    co_await engine::WaitSeconds{kFadeSeconds};
    SetShown(selectedFish, true);
    SetShown(CsFish, false);
    SetShown(CsCam, false);
    // The reveal's ResetUiFish completes the level; without a reveal there is none to do it.
    if (!selectedFish) CompleteCatch();
}

void SequentialActivator::CompleteCatch() {
    ResetToInitialState();
    if (FovCameraController* fov = FovCameraController::instance.Get()) fov->SetFOVSmoothly(60);
}

engine::Routine SequentialActivator::CompleteCatchNextFrame() {
    co_await engine::NextFrame{};
    CompleteCatch();
}

// Fields are what a scene may set, state entries are run-time values exposed by name, and
// operations can be called by name. Being a static member lets this reach the private step list
// and index.
void SequentialActivator::Describe(engine::TypeBuilder<SequentialActivator>& b) {
    REELCRAFT_FIELD(b, gameObjectsArray);
    REELCRAFT_FIELD(b, Player);
    REELCRAFT_FIELD(b, CommonFishContainer);
    REELCRAFT_FIELD(b, RareFishContainer);
    REELCRAFT_FIELD(b, LegendaryFishContainer);
    REELCRAFT_FIELD(b, FishContainer);
    REELCRAFT_FIELD(b, CsCam);
    REELCRAFT_FIELD(b, FishingFloat);
    b.State("currentIndex", &SequentialActivator::currentIndex);
    b.State("hasCalledThisFrame", &SequentialActivator::hasCalledThisFrame);
    REELCRAFT_FIELD(b, FishingSystemScript);
    b.State("FishingEnd", &SequentialActivator::FishingEnd);
    REELCRAFT_FIELD(b, FishHealth);
    REELCRAFT_FIELD(b, FishHealthWhenAutoPull);
    b.State("FishIsInSafeHand", &SequentialActivator::FishIsInSafeHand);
    b.State("OnPullingCameraShake", &SequentialActivator::OnPullingCameraShake);
    b.Operation("ActivateNextObject", &SequentialActivator::ActivateNextObject);
    b.Operation("ResetToInitialState", &SequentialActivator::ResetToInitialState);
    b.Operation("FinishFishing", &SequentialActivator::FinishFishing);
    b.Operation("GetRandomFishObject", &SequentialActivator::GetRandomFishObject);
}
