/*
 * Runs the first-run demo on two timed routines and the stored demo flag. OnStart shows the HUD
 * and, after a wait, the tap button; HereYouGoCall starts the wait that ends in the popup; Next
 * and Retry store the flag and reload the active scene, whose OnStart reads it. DemoSound is
 * separate and just delays one sound.
 */
#include "flow/demo_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

void DemoController::OnStart() {
    world().time().timeScale = 1;
    instance = this;
    // A nonzero flag ends here, leaving the HUD and tap button untouched; `instance` is already
    // set by then.
    if (world().settings().GetInt(ProgressKeys::kDemo) != 0) return;
    menu_steps::SetActive(Hud, true);
    StartRoutine(ShowTapButton());
}

engine::Routine DemoController::ShowTapButton() {
    co_await engine::WaitSeconds{3.0f};
    menu_steps::SetActive(TapBtn, true);
}

void DemoController::HereYouGoCall() {
    StartRoutine(CompleteAfterTap());
}

engine::Routine DemoController::CompleteAfterTap() {
    co_await engine::WaitSeconds{1.0f};
    DemoComplete();
}

void DemoController::DemoComplete() {
    menu_steps::SetActive(Hud, false);
    menu_steps::SetActive(DemoConmpletePop, true);
    world().time().timeScale = 0;
}

void DemoController::NextBtn() {
    ReloadWithDemo(1);
}

void DemoController::RetryBtn() {
    ReloadWithDemo(0);
}

void DemoController::ReloadWithDemo(int demo) {
    // DemoComplete stopped time, so it runs again before the reload. The flag is stored before
    // LoadScene because the reloaded OnStart decides by it.
    world().time().timeScale = 1;
    world().settings().SetInt(ProgressKeys::kDemo, demo);
    world().LoadScene(world().activeScene().buildIndex);
}

void DemoController::Describe(engine::TypeBuilder<DemoController>& b) {
    REELCRAFT_FIELD(b, Hud);
    REELCRAFT_FIELD(b, TapBtn);
    REELCRAFT_FIELD(b, DemoConmpletePop);
    b.Operation("HereYouGoCall", &DemoController::HereYouGoCall);
    b.Operation("DemoComplete", &DemoController::DemoComplete);
    b.Operation("NextBtn", &DemoController::NextBtn);
    b.Operation("RetryBtn", &DemoController::RetryBtn);
}

void DemoSound::OnStart() {
    StartRoutine(PlayLater());
}

engine::Routine DemoSound::PlayLater() {
    co_await engine::WaitSeconds{2.0f};
    if (engine::AudioSource* source = abc.Get()) source->Play();
}

void DemoSound::Describe(engine::TypeBuilder<DemoSound>& b) {
    REELCRAFT_FIELD(b, abc);
}
