/*
 * Runs a store screen where one rod is in view and can be bought with cash, unlocked by a rewarded
 * video or selected for play. Next and Previous move arrayIndex and RefreshPanel redraws texts and
 * buttons, while OnUpdate eases the stat bars and the camera toward the new rod. Cash and
 * ownership live in the world settings and are read again at each decision, so dialogs hold no
 * copy of them. Rewarded videos finish later through callbacks, with videoItem_ carrying the rod
 * from WatchVideo to RewardSuccessfull.
 */
#include "store/wolf_selection.h"

#include <algorithm>

#include "ads/mob_ads_network.h"
#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/core/world_service.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/progress_keys.h"
#include "store/store_ui.h"

namespace {

using store_ui::SetActive;

// What one run of the game remembers about the store.
struct StoreRun : engine::WorldService {
    explicit StoreRun(engine::World&) {}
    // Kept in a world service and not in the component, so it outlives a single store screen.
    bool adForReturnBtn = false;
};

constexpr std::string_view kRodUpgraded = "Rod Upgraded";
constexpr std::string_view kFree = "Free";
constexpr float kCameraSpeed = 5;
constexpr float kCameraDistance = 15;

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

}  // namespace

bool WolfSelection::AdForReturnBtn(engine::World& world) {
    return world.Service<StoreRun>().adForReturnBtn;
}

void WolfSelection::SetAdForReturnBtn(engine::World& world, bool value) {
    world.Service<StoreRun>().adForReturnBtn = value;
}

// Items is a configured number and may disagree with the list. Items 6 with 4 specs gives 4, and a
// negative Items gives 0, so an index below this count can be used on ModelSpecs directly.
int WolfSelection::ItemCount() const {
    return std::max(0, std::min(Items, static_cast<int>(ModelSpecs.size())));
}

void WolfSelection::OnCreate() {
    instance = this;
}

// Clears the pointer only if it still names this screen. A newer screen may already have taken it,
// and clearing then would lose the newer one.
void WolfSelection::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void WolfSelection::OnStart() {
    engine::World& w = world();
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->HideCustomBanner();
    instance = this;
    // The overlay delay runs on the first visit with useAd set. The flag is set right away, so
    // later visits hide the overlay at once until SetAdForReturnBtn clears it.
    if (useAd && !AdForReturnBtn(w)) {
        StartRoutine(ShowingAdsDelay());
        SetAdForReturnBtn(w, true);
    } else {
        // Nothing would hide the overlay later in this visit.
        SetActive(ShowingAd, false);
    }
    if (arrayIndex >= 0 && arrayIndex < ItemCount())
        store_ui::ShowText(NameText, ModelSpecs[arrayIndex].Name);
    ShowCash(false);
    w.time().timeScale = 1;
    // Must come before the Owned test below, so that the first rod counts as owned even on a fresh
    // start.
    w.settings().SetInt(ProgressKeys::BuyItemKey(0), 1);
    if (engine::Button* play = Play.Get()) play->object().SetActive(false);
    if (Owned(arrayIndex)) {
        SetActive(WatchVideoBtn, false);
        SetActive(buyButton, false);
        SetActive(selectButton, true);
    }
    UpdateBrowseButtons();
}

// Hides the overlay after 2 + 2 = 4 seconds. It does not switch the overlay on, so the scene has
// to show it from the start.
engine::Routine WolfSelection::ShowingAdsDelay() {
    co_await engine::WaitSeconds{2.0f};
    co_await engine::WaitSeconds{2.0f};
    SetActive(ShowingAd, false);
}

void WolfSelection::OnUpdate() {
    engine::World& w = world();
    if (w.input().GetKey(engine::KeyCode::Escape)) Back_Scene();
    // Repeated every frame, so it replaces the number RefreshPanel writes for rod 0, whatever its
    // Price holds.
    if (arrayIndex == 0) store_ui::ShowText(PriceText, kFree);
    if (arrayIndex < 0 || arrayIndex >= ItemCount()) return;
    const SelectedModelCharacteristics& item = ModelSpecs[arrayIndex];
    const float dt = w.time().deltaTime;
    // Each frame a bar covers a share of its remaining gap equal to the frame time. A Speed of 80
    // aims at 0.8; from 0.3 with a frame of 0.1 s the fill becomes 0.3 + 0.5 * 0.1 = 0.35. The
    // clamp stops a very long frame from overshooting.
    const float barStep = std::clamp(dt, 0.0f, 1.0f);
    const float values[3] = {item.Speed, item.Attack, item.Sense};
    for (size_t bar = 0; bar < specsSlider.size() && bar < 3; ++bar) {
        engine::Image* fill = specsSlider[bar].Get();
        if (!fill) continue;
        const float now = fill->fillAmount();
        fill->SetFillAmount(now + (values[bar] / 100.0f - now) * barStep);
    }
    if (engine::Camera* camera = StoreCamera.Get()) {
        // The target lies 15 units behind the rod along the camera's own forward direction, plus
        // the offset, so the view angle stays fixed while browsing. A frame of 0.02 s covers 5 *
        // 0.02 = 0.1 of the remaining way, and from 0.2 s up the camera lands on the target.
        engine::Transform& t = camera->transform();
        const engine::Vector3 target =
            item.itemPos - t.forward().Normalized() * kCameraDistance + cameraOffset;
        const engine::Vector3 position = t.position();
        t.SetPosition(position + (target - position) * std::clamp(kCameraSpeed * dt, 0.0f, 1.0f));
    }
}

bool WolfSelection::Owned(int item) {
    return world().settings().GetInt(ProgressKeys::BuyItemKey(item)) == 1;
}

// Writes two keys for the rod. Owned reads only the first, so both must be set together to keep
// them in agreement.
void WolfSelection::Obtain(int item) {
    engine::Settings& store = world().settings();
    store.SetInt(ProgressKeys::BuyItemKey(item), 1);
    store.SetInt(ProgressKeys::ItemIndexKey(item), 1);
}

void WolfSelection::ShowCash(bool withPrefix) {
    store_ui::ShowNumber(totalCashText, world().settings().GetInt(ProgressKeys::kCash),
                         withPrefix ? "$ " : "");
}

void WolfSelection::Click() {
    store_ui::PlayCue(SoundsLocation::ButtonSound);
}

bool WolfSelection::Online() {
    return world().platform().IsOnline();
}

// With 5 rods, index 4 disables next and index 0 disables previous.
void WolfSelection::UpdateBrowseButtons() {
    SetInteractable(nextButton, arrayIndex + 1 != ItemCount());
    SetInteractable(previousButton, arrayIndex != 0);
}

// An owned rod returns early with only select showing. Otherwise the unlock kind decides: Reward
// shows the video button and hides the price bar, any other kind shows the buy button and the bar.
void WolfSelection::RefreshPanel() {
    if (arrayIndex < 0 || arrayIndex >= ItemCount()) return;
    const SelectedModelCharacteristics& item = ModelSpecs[arrayIndex];
    store_ui::ShowText(NameText, item.Name);
    store_ui::ShowNumber(PriceText, item.Price);
    if (Owned(arrayIndex)) {
        SetActive(selectButton, true);
        SetActive(WatchVideoBtn, false);
        SetActive(buyButton, false);
        return;
    }
    SetActive(selectButton, false);
    if (engine::Button* play = Play.Get()) play->object().SetActive(false);
    const bool reward = item.UnlockScenerio == UnlockScenerio::Reward;
    SetActive(WatchVideoBtn, reward);
    SetActive(buyButton, !reward);
    SetActive(PriceBar, !reward);
}

// The index stops at the last rod and does not wrap. The cue plays even when nothing moved.
void WolfSelection::Next() {
    if (arrayIndex < ItemCount() - 1) {
        ++arrayIndex;
        RefreshPanel();
    }
    UpdateBrowseButtons();
    store_ui::PlayCue(SoundsLocation::N_P_BtnSoun);
}

void WolfSelection::Previous() {
    if (arrayIndex > 0) {
        --arrayIndex;
        RefreshPanel();
    }
    UpdateBrowseButtons();
    store_ui::PlayCue(SoundsLocation::N_P_BtnSoun);
}

// Only opens a dialog; the cash is taken in Yes. The hud is hidden here, and OKButton, No and a
// completed Yes bring it back.
void WolfSelection::Buy() {
    if (arrayIndex >= 0 && arrayIndex < ItemCount()) {
        const bool enough =
            world().settings().GetInt(ProgressKeys::kCash) >= ModelSpecs[arrayIndex].Price;
        SetActive(enough ? ConfirmBuy : NECMessage, true);
    }
    Click();
    SetActive(hud, false);
}

void WolfSelection::OKButton() {
    SetActive(NECMessage, false);
    SetActive(hud, true);
    Click();
}

void WolfSelection::No() {
    SetActive(hud, true);
    SetActive(ConfirmBuy, false);
    Click();
}

// Works on the rod in view at this moment and its current price, not on the one seen when Buy was
// pressed. An owned rod or too little cash ends in NECMessage with nothing changed.
void WolfSelection::Yes() {
    if (arrayIndex < 0 || arrayIndex >= ItemCount()) return;
    const SelectedModelCharacteristics& item = ModelSpecs[arrayIndex];
    engine::Settings& store = world().settings();
    const int cash = store.GetInt(ProgressKeys::kCash);
    // The balance may have changed, or another rod come into view, since Buy opened the dialog.
    if (Owned(arrayIndex) || cash < item.Price) {
        SetActive(ConfirmBuy, false);
        SetActive(NECMessage, true);
        Click();
        return;
    }
    store_ui::ShowNumber(PriceText, item.Price);
    // The new balance has to be stored before ShowCash, which reads it back from the settings.
    // With 900 cash and a price of 250 the text becomes "$ 650".
    store.SetInt(ProgressKeys::kCash, cash - item.Price);
    ShowCash(true);
    Obtain(arrayIndex);
    SetActive(item.UnlockScenerio == UnlockScenerio::Reward ? WatchVideoBtn : buyButton, false);
    SetActive(selectButton, true);
    SetActive(ConfirmBuy, false);
    SetActive(hud, true);
    SetActive(youAreRewarded, true);
    // Rod 3 sends "Rod Upgraded3". The prefix is 12 characters and an index at most 10 digits, so
    // 32 bytes hold it without cutting.
    char name[32];
    const auto end = fmt::format_to_n(name, sizeof name, "{}{}", kRodUpgraded, arrayIndex).out;
    world().analytics().CustomEvent(std::string(name, static_cast<size_t>(end - name)));
    Click();
}

void WolfSelection::OK_RewardGiven() {
    SetActive(youAreRewarded, false);
    SetActive(hud, true);
    Click();
}

// The connection is tested here and again in WatchVideo_yes, because it can drop while the dialog
// is open.
void WolfSelection::WatchVideo() {
    if (Online()) {
        SetActive(PermissionForAd, true);
    } else {
        SetActive(CheckInternet, true);
        SetActive(PermissionForAd, false);
    }
    // The video pays for the rod in view now, whatever is browsed to while the dialog is open.
    videoItem_ = arrayIndex;
    Click();
}

void WolfSelection::WatchVideo_No() {
    SetActive(PermissionForAd, false);
    SetActive(CheckInternet, false);
    Click();
}

void WolfSelection::WatchVideo_yes() {
    if (Online()) {
        if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
            // The callbacks may run long after this call. They hold a Ref and look it up when they
            // run, so a result that arrives with the screen gone does nothing.
            const engine::Ref<WolfSelection> self(this);
            ads->ShowRewardedAd(
                [self] {
                    if (WolfSelection* s = self.Get()) s->RewardSuccessfull();
                },
                [self] {
                    if (WolfSelection* s = self.Get()) s->RewardFailed();
                });
        }
    } else {
        SetActive(CheckInternet, true);
        SetActive(PermissionForAd, false);
    }
    Click();
}

// videoItem_ is taken and reset to -1 first, so a repeated callback grants nothing more. A rod
// that is not unlocked by Reward is refused as well.
void WolfSelection::RewardSuccessfull() {
    SetActive(PermissionForAd, false);
    const int item = videoItem_;
    videoItem_ = -1;
    if (item < 0 || item >= ItemCount() ||
        ModelSpecs[item].UnlockScenerio != UnlockScenerio::Reward)
        return;
    Obtain(item);
    // If the player browsed on during the video, the buttons belong to another rod and must stay.
    // RefreshPanel shows the new ownership when the rod comes back into view.
    if (item == arrayIndex) {
        SetActive(selectButton, true);
        SetActive(WatchVideoBtn, false);
    }
    SetActive(youAreRewarded, true);
    Click();
}

// Keeps videoItem_ and the permission dialog, so saying yes again tries for the same rod.
void WolfSelection::RewardFailed() {
    Click();
    SetActive(CheckInternet, true);
}

void WolfSelection::WatchVideo_Coins() {
    SetActive(PermissionForCoinsAd, true);
}

void WolfSelection::WatchVideo_No_Coins() {
    SetActive(PermissionForCoinsAd, false);
    SetActive(PermissionForAd, false);
    SetActive(CheckInternet, false);
    Click();
}

// Follows the same path as WatchVideo_yes but pays coins, so no rod is remembered and videoItem_
// plays no part.
void WolfSelection::WatchVideo_yes_Coins() {
    if (Online()) {
        if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
            const engine::Ref<WolfSelection> self(this);
            ads->ShowRewardedAd(
                [self] {
                    if (WolfSelection* s = self.Get()) s->RewardSuccessfull_Coins();
                },
                [self] {
                    if (WolfSelection* s = self.Get()) s->RewardFailed_Coins();
                });
        }
    } else {
        SetActive(CheckInternet, true);
        SetActive(PermissionForAd, false);
        SetActive(PermissionForCoinsAd, false);
    }
    Click();
}

// Adds to the balance as stored now, so cash spent during the video is not restored. 150 cash with
// RewardedCoins of 100 becomes 250, shown as "$ 250".
void WolfSelection::RewardSuccessfull_Coins() {
    SetActive(PermissionForCoinsAd, false);
    engine::Settings& store = world().settings();
    store.SetInt(ProgressKeys::kCash, store.GetInt(ProgressKeys::kCash) + RewardedCoins);
    ShowCash(true);
    Click();
}

void WolfSelection::RewardFailed_Coins() {
    Click();
    SetActive(PermissionForCoinsAd, false);
}

void WolfSelection::Ok_CheckInternet() {
    Click();
    SetActive(CheckInternet, false);
}

void WolfSelection::Ok_VideoAdNotAvailable() {
    Click();
    SetActive(VideoAdNotAvailable, false);
    SetActive(PermissionForAd, false);
}

// Only an owned rod is stored as equipped. The scene change follows either way, and an unowned rod
// in view leaves the earlier choice in place.
void WolfSelection::Select() {
    if (Owned(arrayIndex)) world().settings().SetInt(ProgressKeys::kEquipedItem, arrayIndex);
    Next_Scene();
    store_ui::PlayCue(SoundsLocation::PlayBtnSoun);
}

// Without the loading panel this goes to the next scene in build order. With it, the scene is
// requested by name, so renaming that scene means changing this string too.
void WolfSelection::Next_Scene() {
    if (UseLoading == SetLoading::no)
        store_ui::LoadNeighbour(world(), 1);
    else
        StartRoutine(LoadingRoutine("04_GamePlay", 3.0f));
}

void WolfSelection::Back_Scene() {
    Click();
    store_ui::LoadNeighbour(world(), -1);
}

// Sets the integer "State" on the character's animator. Without a character or an animator the
// call does nothing.
void WolfSelection::PlayerAnim(int state) {
    if (engine::Object* character = PlayerCharacter.Get())
        if (auto* animator = character->GetComponent<engine::Animator>())
            animator->SetInteger("State", state);
}

// scene is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary string would dangle after the first wait. The waits add up to 1.25 + 3 = 4.25 seconds
// for Next_Scene, with the ad overlay up during the first 1.25.
engine::Routine WolfSelection::LoadingRoutine(std::string scene, float seconds) {
    SetActive(Loading, true);
    SetActive(ShowingAd, true);
    co_await engine::WaitSeconds{1.25f};
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->HideBanner();
    SetActive(ShowingAd, false);
    co_await engine::WaitSeconds{seconds};
    // The ads instance is fetched again after each wait, since it may have gone away in the
    // meantime.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowBanner();
    world().LoadScene(scene);
}

// The field UnlockScenerio has the same name as its enum, and the field name is what gets
// registered here.
void SelectedModelCharacteristics::Describe(engine::TypeBuilder<SelectedModelCharacteristics>& b) {
    REELCRAFT_FIELD(b, Name);
    REELCRAFT_FIELD(b, UnlockScenerio);
    REELCRAFT_FIELD(b, Speed);
    REELCRAFT_FIELD(b, Attack);
    REELCRAFT_FIELD(b, Sense);
    REELCRAFT_FIELD(b, Price);
    REELCRAFT_FIELD(b, itemPos);
}

void WolfSelection::Describe(engine::TypeBuilder<WolfSelection>& b) {
    REELCRAFT_FIELD(b, useAd);
    REELCRAFT_FIELD(b, ShowingAd);
    REELCRAFT_FIELD(b, UseLoading);
    REELCRAFT_FIELD(b, RewardedCoins);
    REELCRAFT_FIELD(b, totalCashText);
    REELCRAFT_FIELD(b, PriceText);
    REELCRAFT_FIELD(b, NameText);
    REELCRAFT_FIELD(b, PriceBar);
    REELCRAFT_FIELD(b, buyButton);
    REELCRAFT_FIELD(b, selectButton);
    REELCRAFT_FIELD(b, WatchVideoBtn);
    REELCRAFT_FIELD(b, NECMessage);
    REELCRAFT_FIELD(b, ConfirmBuy);
    REELCRAFT_FIELD(b, VideoAdNotAvailable);
    REELCRAFT_FIELD(b, CheckInternet);
    REELCRAFT_FIELD(b, PermissionForAd);
    REELCRAFT_FIELD(b, PermissionForCoinsAd);
    REELCRAFT_FIELD(b, youAreRewarded);
    REELCRAFT_FIELD(b, nextButton);
    REELCRAFT_FIELD(b, previousButton);
    REELCRAFT_FIELD(b, hud);
    REELCRAFT_FIELD(b, StoreCamera);
    REELCRAFT_FIELD(b, cameraOffset);
    REELCRAFT_FIELD(b, arrayIndex);
    REELCRAFT_FIELD(b, Items);
    REELCRAFT_FIELD(b, specsSlider);
    REELCRAFT_FIELD(b, Play);
    REELCRAFT_FIELD(b, Loading);
    REELCRAFT_FIELD(b, PlayerCharacter);
    REELCRAFT_FIELD(b, ModelSpecs);
    b.Operation("Next", &WolfSelection::Next);
    b.Operation("Previous", &WolfSelection::Previous);
    b.Operation("Buy", &WolfSelection::Buy);
    b.Operation("Yes", &WolfSelection::Yes);
    b.Operation("No", &WolfSelection::No);
    b.Operation("OKButton", &WolfSelection::OKButton);
    b.Operation("OK_RewardGiven", &WolfSelection::OK_RewardGiven);
    b.Operation("Select", &WolfSelection::Select);
    b.Operation("WatchVideo", &WolfSelection::WatchVideo);
    b.Operation("WatchVideo_yes", &WolfSelection::WatchVideo_yes);
    b.Operation("WatchVideo_No", &WolfSelection::WatchVideo_No);
    b.Operation("WatchVideo_Coins", &WolfSelection::WatchVideo_Coins);
    b.Operation("WatchVideo_yes_Coins", &WolfSelection::WatchVideo_yes_Coins);
    b.Operation("WatchVideo_No_Coins", &WolfSelection::WatchVideo_No_Coins);
    b.Operation("Ok_CheckInternet", &WolfSelection::Ok_CheckInternet);
    b.Operation("Ok_VideoAdNotAvailable", &WolfSelection::Ok_VideoAdNotAvailable);
    b.Operation("Back_Scene", &WolfSelection::Back_Scene);
    b.Operation("Next_Scene", &WolfSelection::Next_Scene);
    b.Operation("PlayerAnim", &WolfSelection::PlayerAnim);
    // The reward handlers can be called by name as well as from the ad callbacks, so they must
    // check their own state and not assume a video was just shown. videoItem_ is not registered
    // above, so it exists only at run time.
    b.Operation("RewardSuccessfull", &WolfSelection::RewardSuccessfull);
    b.Operation("RewardFailed", &WolfSelection::RewardFailed);
    b.Operation("RewardSuccessfull_Coins", &WolfSelection::RewardSuccessfull_Coins);
    b.Operation("RewardFailed_Coins", &WolfSelection::RewardFailed_Coins);
}
