#pragma once
// Two time limits on a fishing attempt: once a fish bites the player has `startTime` seconds to
// start reeling, and once reeling has begun, letting go for `inputTimeoutDuration` seconds of
// play times out once per scene. What a time-out does is up to the events' listeners.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Fishing {
class FishingSystem;
}

class CountdownTimer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CountdownTimer>& b);

    static inline engine::Ref<CountdownTimer> instance;

    engine::Ref<Reelcraft::Fishing::FishingSystem> fishingSystem;
    float startTime = 10;

private:
    float currentTime = 0;

public:
    engine::Event onTimerStart;
    engine::Event onTimerEnd;

private:
    bool timerRunning = false;

public:
    float inputTimeoutDuration = 5;

private:
    float timeSinceLastFire2 = 0;

public:
    engine::Event onFire2Timeout;
    bool FishingStart = false;

private:
    bool Stop = false;
    bool once = false;

public:
    void StartTimer();
    void ResetTimer();

    float remainingTime() const { return currentTime; }
    float idleTime() const { return timeSinceLastFire2; }
    bool stopped() const { return Stop; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
};
