/*
 * Works out which stage the fishing attempt is in and keeps the hint text in step with it. Each
 * update asks stage() afresh, since the stage is derived from the other objects and not stored as
 * a state machine. Show then rewrites the texts only when the stage or the displayed second
 * differs from what was last drawn.
 */
#include "fishing_scene/play_hint.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"

void PlayHint::Describe(engine::TypeBuilder<PlayHint>& b) {
    REELCRAFT_FIELD(b, fishingSystem);
    REELCRAFT_FIELD(b, lines);
    REELCRAFT_FIELD(b, landingLine);
    REELCRAFT_FIELD(b, firstCastTip);
    REELCRAFT_FIELD(b, coins);
    REELCRAFT_FIELD(b, readyText);
    REELCRAFT_FIELD(b, chargingText);
    REELCRAFT_FIELD(b, waitingText);
    REELCRAFT_FIELD(b, biteText);
    REELCRAFT_FIELD(b, fightText);
    REELCRAFT_FIELD(b, landingText);
    REELCRAFT_FIELD(b, landedText);
}

namespace {

bool Shown(const engine::Ref<engine::Object>& ref) {
    const engine::Object* o = ref.Get();
    return o && o->activeInHierarchy();
}

void SetShown(const engine::Ref<engine::Object>& ref, bool shown) {
    // Compares the object's own flag, not its visibility, because a hidden parent would make an
    // active object look as if it still needed switching on.
    if (engine::Object* o = ref.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

// The order of checks decides: a displayed fish wins over caught loot, and caught loot over a
// float in the water. Without a fishing system the answer is Ready.
PlayStage PlayHint::stage() const {
    const Reelcraft::Fishing::FishingSystem* system = fishingSystem.Get();
    if (!system) return PlayStage::Ready;
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    if (sequencer && Shown(sequencer->FishContainer)) return PlayStage::Landed;
    if (system->_advanced._caughtLoot) {
        // Landing starts once the fish is in safe hand or its health is down to the auto-pull
        // threshold, whichever comes first.
        if (sequencer && (sequencer->FishIsInSafeHand ||
                          sequencer->FishHealth <= sequencer->FishHealthWhenAutoPull))
            return PlayStage::Landing;
        const ImageFillController* meter = ImageFillController::instance.Get();
        // The meter's first reel input separates Fight from Bite; with no meter the stage stays
        // Bite.
        return meter && meter->firstInputReceived ? PlayStage::Fight : PlayStage::Bite;
    }
    const Reelcraft::Fishing::Rod::FishingRod* rod = system->_fishingRod.Get();
    if (rod && rod->_fishingFloat.Get()) return PlayStage::Waiting;
    return system->_castInput ? PlayStage::Charging : PlayStage::Ready;
}

void PlayHint::OnUpdate() {
    const PlayStage now = stage();
    // Any stage past charging proves that a cast was made; cast_ keeps this to one time.
    if (now != PlayStage::Ready && now != PlayStage::Charging && !cast_) PutTipAway();
    int seconds = -1;
    if (now == PlayStage::Bite) {
        const CountdownTimer* countdown = CountdownTimer::instance.Get();
        // Rounds up, so 2.1 s left reads 3. Outside Bite the value stays -1, so a running
        // countdown causes no redraw.
        seconds = countdown ? static_cast<int>(std::ceil(countdown->remainingTime())) : 0;
    }
    // The initial stage and seconds equal those of an idle first frame, so without drawn_ the
    // ready text would not be written.
    if (!drawn_ || now != shownStage_ || seconds != shownSeconds_) Show(now, seconds);
}

void PlayHint::Show(PlayStage now, int seconds) {
    drawn_ = true;
    shownStage_ = now;
    shownSeconds_ = seconds;
    switch (now) {
        case PlayStage::Ready:
            shown_ = readyText;
            break;
        case PlayStage::Charging:
            shown_ = chargingText;
            break;
        case PlayStage::Waiting:
            shown_ = waitingText;
            break;
        case PlayStage::Bite:
            // The content's text with "{}" standing for the seconds; a plain substitution, so
            // no text from content is ever read as a format.
            shown_ = biteText;
            // Replaces the first "{}" only; a text without one is shown unchanged.
            if (const size_t at = shown_.find("{}"); at != std::string::npos)
                shown_.replace(at, 2, std::to_string(seconds));
            break;
        case PlayStage::Fight:
            shown_ = fightText;
            break;
        case PlayStage::Landing:
            shown_ = landingText;
            break;
        case PlayStage::Landed:
            shown_ = landedText;
            break;
    }
    for (const engine::Ref<engine::Text>& line : lines)
        if (engine::Text* text = line.Get()) text->SetText(shown_);
    SetShown(landingLine, now == PlayStage::Landing || now == PlayStage::Landed);
}

void PlayHint::PutTipAway() {
    cast_ = true;
    // Coins are brought back only if the tip was visible, so a play without the tip leaves them
    // untouched.
    if (!Shown(firstCastTip)) return;
    SetShown(firstCastTip, false);
    SetShown(coins, true);
}
