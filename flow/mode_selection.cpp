/*
 * Lets the player pick a mode, then leaves forwards by scene name or backwards by build index.
 * SelectMode stores the choice, moves the highlight and enables Play. OnPlayBtn starts a routine
 * that shows the panel, swaps the banners during the wait and loads the next scene. Going back
 * skips the panel and the routine.
 */
#include "flow/mode_selection.h"

#include "ads/mob_ads_network.h"
#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "flow/loading.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

namespace {
constexpr const char* kHorseSelection = "04_Horse Selection";
constexpr float kPlayWait = 3.0f;
}  // namespace

void ModeSelection::OnUpdate() {
    // Held, not just pressed: every frame until the scene changes asks again.
    if (world().input().GetKey(engine::KeyCode::Escape)) OnBackBtn();
}

void ModeSelection::SelectMode(int SelectNum) {
    // Also protects the index below: with three buttons, 0 and 4 are ignored, while 3 lights
    // ModeBtns[2].
    if (SelectNum < 1 || SelectNum > static_cast<int>(ModeBtns.size())) return;
    world().settings().SetInt(ProgressKeys::kSceneNumber, SelectNum);
    // Every highlight goes off before the chosen one goes on, so no earlier choice stays lit.
    // Child 0 is the highlight; buttons without children are skipped.
    for (const engine::Ref<engine::Object>& mode : ModeBtns)
        if (engine::Object* button = mode.Get(); button && button->childCount() > 0)
            button->GetChild(0)->SetActive(false);
    if (engine::Object* chosen = ModeBtns[SelectNum - 1].Get(); chosen && chosen->childCount() > 0)
        chosen->GetChild(0)->SetActive(true);
    if (engine::Object* play = PlayBtn.Get())
        if (engine::Button* button = play->GetComponent<engine::Button>())
            button->SetInteractable(true);
    OnBtnClick();
}

void ModeSelection::OnPlayBtn() {
    menu_steps::PlayButtonClick();
    LoadingScreen(kHorseSelection, kPlayWait);
}

void ModeSelection::OnBackBtn() {
    // The first scene of the build has index 0 and gives -1, so there is nothing to go back to and
    // no click is played.
    const int previous = world().activeScene().buildIndex - 1;
    if (previous < 0) return;
    OnBtnClick();
    world().LoadScene(previous);
}

void ModeSelection::OnBtnClick() {
    menu_steps::Click();
}

void ModeSelection::LoadingScreen(std::string SceneName, float TimeToLoad) {
    StartRoutine(LoadingWait(std::move(SceneName), TimeToLoad));
}

void ModeSelection::SetLoadingText() {
    ShowOnlinePicture(world(), LoadingTitile.Get(), LoadingAd);
}

// SceneName is taken by value so that the coroutine keeps its own copy; a reference could dangle
// by the time the waits are over.
engine::Routine ModeSelection::LoadingWait(std::string SceneName, float TimeToLoad) {
    menu_steps::SetActive(Loading, true);
    SetLoadingText();
    co_await engine::WaitSeconds{1.0f};
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
        ads->ShowCustomBanner();
        ads->HideBanner();
    }
    // With the 1 second above, Play's kPlayWait of 3 makes about 4 seconds in all, the last 3 with
    // the custom banner.
    co_await engine::WaitSeconds{TimeToLoad};
    // Looked up again rather than kept from before the wait, because the ads object may have gone
    // in the meantime.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
        ads->ShowBanner();
        ads->HideCustomBanner();
    }
    world().LoadScene(SceneName);
}

void ModeSelection::Describe(engine::TypeBuilder<ModeSelection>& b) {
    REELCRAFT_FIELD(b, PlayBtn);
    REELCRAFT_FIELD(b, ModeBtns);
    REELCRAFT_FIELD(b, Loading);
    REELCRAFT_FIELD(b, LoadingTitile);
    REELCRAFT_FIELD(b, LoadingAd);
    b.Operation("SelectMode", &ModeSelection::SelectMode);
    b.Operation("OnPlayBtn", &ModeSelection::OnPlayBtn);
    b.Operation("OnBackBtn", &ModeSelection::OnBackBtn);
}
