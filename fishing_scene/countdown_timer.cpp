/*
 * Runs two independent clocks from one OnUpdate. The bite countdown falls while a loot is hooked
 * and the meter has seen no reel input; the idle clock grows during play while nobody reels, and
 * needs FishingStart set from outside. Both shake the camera before raising their event. Once the
 * sequencer reports the fish in safe hand, Stop ends both.
 */
#include "fishing_scene/countdown_timer.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/camera_shake.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

namespace {
// Shared by both time-outs: two loops of 0.15 s, about 0.3 s in all.
void ShakeForTimeOut(engine::World& world) {
    ShakeMainCamera(world, 0.15f, 5, 1, 1, 2);
}
}  // namespace

void CountdownTimer::OnCreate() {
    instance = engine::Ref<CountdownTimer>(this);
}

void CountdownTimer::OnStart() {
    currentTime = startTime;
    // onFire2Timeout is a value member: it always exists, empty unless the scene bound it.
}

void CountdownTimer::OnDestroy() {
    if (instance.id() == entityId()) instance.Reset();
}

void CountdownTimer::StartTimer() {
    if (timerRunning) return;
    timerRunning = true;
    currentTime = startTime;
    onTimerStart.Raise();
}

void CountdownTimer::ResetTimer() {
    timerRunning = false;
    currentTime = startTime;
}

void CountdownTimer::OnUpdate() {
    if (Stop) return;
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    // This frame still runs; from the next one the countdown is off for good.
    if (sequencer && sequencer->FishIsInSafeHand) Stop = true;

    const Reelcraft::Fishing::FishingSystem* system = fishingSystem.Get();
    const bool hooked = system && system->_advanced._caughtLoot;
    // Follows the hook every frame, overriding whatever StartTimer or ResetTimer left here.
    timerRunning = hooked;
    const float dt = world().time().deltaTime;

    // Not reset between hooks: time spent on an earlier bite counts against a later one.
    const ImageFillController* meter = ImageFillController::instance.Get();
    const bool reeledOnce = meter && meter->firstInputReceived;
    if (hooked && !reeledOnce) {
        currentTime -= dt;
        // The time is held at 0, so while the fish stays hooked without a reel input the next
        // frame falls below it and raises onTimerEnd again. Listeners must cope with repeated
        // calls.
        if (currentTime <= 0) {
            currentTime = 0;
            timerRunning = false;
            ShakeForTimeOut(world());
            onTimerEnd.Raise();
        }
    }

    const gameManager* manager = gameManager::instance.Get();
    // Outside play the idle time is frozen, not cleared: 3 s of idling before a pause are still 3
    // s after it.
    if (!FishingStart || !manager || manager->gameStatus != GameStatus::GamePlaying) return;

    const bool reeling = system && system->_attractInput;
    if (world().input().GetButton("Fire2") || reeling)
        timeSinceLastFire2 = 0;
    else
        timeSinceLastFire2 += dt;

    const Reelcraft::Fishing::FishingSystem* sequencerSystem =
        sequencer ? sequencer->FishingSystemScript.Get() : nullptr;
    const bool sequencerReeling = sequencerSystem && sequencerSystem->_attractInput;
    // Reeling on the sequencer's system holds the time-out back without clearing the idle time, so
    // it can fire in the first frame that reeling ends. After firing, once blocks any further
    // time-out.
    if (timeSinceLastFire2 >= inputTimeoutDuration && !once && !sequencerReeling) {
        ShakeForTimeOut(world());
        onFire2Timeout.Raise();
        timeSinceLastFire2 = 0;
        once = true;
    }
}

void CountdownTimer::Describe(engine::TypeBuilder<CountdownTimer>& b) {
    REELCRAFT_FIELD(b, fishingSystem);
    REELCRAFT_FIELD(b, startTime);
    b.State("currentTime", &CountdownTimer::currentTime);
    REELCRAFT_FIELD(b, onTimerStart);
    REELCRAFT_FIELD(b, onTimerEnd);
    b.State("timerRunning", &CountdownTimer::timerRunning);
    REELCRAFT_FIELD(b, inputTimeoutDuration);
    b.State("timeSinceLastFire2", &CountdownTimer::timeSinceLastFire2);
    REELCRAFT_FIELD(b, onFire2Timeout);
    b.State("FishingStart", &CountdownTimer::FishingStart);
    b.State("Stop", &CountdownTimer::Stop);
    b.State("once", &CountdownTimer::once);
    b.Operation("StartTimer", &CountdownTimer::StartTimer);
    b.Operation("ResetTimer", &CountdownTimer::ResetTimer);
}
