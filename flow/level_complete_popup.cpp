/*
 * Pays the reward of a finished level into the stored cash and then counts the displayed total up
 * to it. Begin records the balance the count starts from, and either claims at once or offers the
 * plain claim after a second. Both payments, claim and RewardSuccessfull, add to the store and set
 * CountingDone, which turns later payments away. They also set IsCounting, and from then on
 * OnUpdate moves the number frame by frame. A failed or impossible video ends in claim, so the
 * player still gets the fixed reward.
 */
#include "flow/level_complete_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "ads/mob_ads_network.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/text.h"
#include "flow/progress_keys.h"
#include "scene_components/moving_pointer.h"

namespace {
// An unassigned or vanished object is passed over, so a dialog may leave out any of its parts.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LevelCompletePopup::OnStart() {
    StartRoutine(Begin());
}

engine::Routine LevelCompletePopup::Begin() {
    instance = this;
    // The balance before the reward is the lower end of the count. It has to be read before
    // anything is paid, which is why the claim below comes after it.
    previousCoins = world().settings().GetInt(ProgressKeys::kCash);
    currentValue = previousCoins;
    ShowCoins(previousCoins);
    if (AdFailScenerio) {
        claim();
        co_return;
    }
    co_await engine::WaitSeconds{1.0f};
    // claim may have run during the wait and hidden the buttons; without this check the claim
    // button would come back after the payment.
    if (!IsClaimed) SetActive(ClaimBtn, true);
}

void LevelCompletePopup::OnUpdate() {
    if (const MovingPointer* pointer = movingPointer.Get())
        currentMultiplier = pointer->currentMultiplier;
    if (!IsCounting) return;
    // With 100 coins before, a reward of 50 and a duration of 10, five seconds give a share of 0.5
    // and show 125. A duration of 0 goes straight to the other branch, so nothing is divided by
    // zero.
    if (elapsedTime < duration) {
        elapsedTime += world().time().deltaTime;
        const float share = std::min(elapsedTime / duration, 1.0f);
        currentValue =
            previousCoins +
            static_cast<int>(static_cast<float>(IncrementedCoins - previousCoins) * share);
    } else {
        // Ends on the exact total whatever the rounding did. IsCounting stays set, but ShowCoins
        // skips a value that is already displayed.
        currentValue = IncrementedCoins;
    }
    ShowCoins(currentValue);
}

void LevelCompletePopup::ShowCoins(int value) {
    // The remembered value starts at -1, so a first balance of 0 is still written.
    if (value == shownValue_) return;
    shownValue_ = value;
    engine::Text* text = TotalCoinsTxt.Get();
    if (!text) return;
    // The longest int has 11 characters with its sign, so it fits. The text is passed with its
    // length and needs no terminating zero.
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
    text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void LevelCompletePopup::StopPointer() {
    if (engine::Object* pointer = Pointer.Get())
        if (auto* animation = pointer->GetComponent<engine::ClipAnimation>()) animation->Stop();
}

void LevelCompletePopup::HideClaimButtons() {
    SetActive(ClaimBtn, false);
    SetActive(ClaimWithRewardBtn, false);
}

void LevelCompletePopup::claim() {
    // One reward per dialog: a claim after any payment pays nothing.
    if (CountingDone) return;
    StopPointer();
    IsClaimed = true;
    IsCounting = true;
    SetActive(UI_Buttons, true);
    HideClaimButtons();
    // The bar is the pointer's parent, so switching it off hides the pointer as well.
    if (engine::Object* pointer = Pointer.Get())
        if (engine::Object* bar = pointer->parent()) bar->SetActive(false);
    engine::Settings& store = world().settings();
    // Adds to what the store holds now instead of writing previousCoins + FixedRewardCoins, so
    // cash changed since the dialog opened is kept.
    store.SetInt(ProgressKeys::kCash, store.GetInt(ProgressKeys::kCash) + FixedRewardCoins);
    CountingDone = true;
    IncrementedCoins = previousCoins + FixedRewardCoins;
    ShowCoins(store.GetInt(ProgressKeys::kCash));
}

// When ads are known to fail, the notice is shown and the plain reward paid. Otherwise the buttons
// disappear before the video is requested, so no second claim can be pressed while it runs.
void LevelCompletePopup::claimWithReward() {
    if (AdFailScenerio) {
        SetActive(NoAdAvaliable, true);
        claim();
        return;
    }
    StopPointer();
    HideClaimButtons();
    WatchVideo();
}

void LevelCompletePopup::WatchVideo() {
    SetActive(UI_Buttons, true);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
        // The answer may come after the dialog has gone. The callbacks hold a handle and look the
        // popup up again, where a plain this could point to a destroyed object.
        const engine::Ref<LevelCompletePopup> self(this);
        ads->ShowRewardedAd(
            [self] {
                if (LevelCompletePopup* popup = self.Get()) popup->RewardSuccessfull();
            },
            [self] {
                if (LevelCompletePopup* popup = self.Get()) popup->RewardFailed();
            });
    } else {
        // Without an ads manager no video can come: the plain reward is paid instead.
        RewardFailed();
    }
    HideClaimButtons();
}

void LevelCompletePopup::RewardSuccessfull() {
    // A success reported after a failure has already paid the fixed reward adds nothing.
    if (CountingDone) return;
    IsCounting = true;
    SetActive(UI_Buttons, true);
    HideClaimButtons();
    // The video pays double: a fixed reward of 50 becomes 100.
    XfactorCoins = 2 * FixedRewardCoins;
    engine::Settings& store = world().settings();
    store.SetInt(ProgressKeys::kCash, store.GetInt(ProgressKeys::kCash) + XfactorCoins);
    CountingDone = true;
    IncrementedCoins = previousCoins + XfactorCoins;
    ShowCoins(store.GetInt(ProgressKeys::kCash));
}

void LevelCompletePopup::RewardFailed() {
    // Checked here although claim checks it too: a late failure after a payment would otherwise
    // still bring up the notice.
    if (CountingDone) return;
    SetActive(NoAdAvaliable, true);
    claim();
}

void LevelCompletePopup::Describe(engine::TypeBuilder<LevelCompletePopup>& b) {
    REELCRAFT_FIELD(b, movingPointer);
    REELCRAFT_FIELD(b, duration);
    b.State("elapsedTime", &LevelCompletePopup::elapsedTime);
    b.State("currentValue", &LevelCompletePopup::currentValue);
    b.State("currentMultiplier", &LevelCompletePopup::currentMultiplier);
    REELCRAFT_FIELD(b, Pointer);
    REELCRAFT_FIELD(b, FixedRewardCoins);
    b.State("XfactorCoins", &LevelCompletePopup::XfactorCoins);
    b.State("previousCoins", &LevelCompletePopup::previousCoins);
    b.State("IncrementedCoins", &LevelCompletePopup::IncrementedCoins);
    REELCRAFT_FIELD(b, TotalCoinsTxt);
    REELCRAFT_FIELD(b, NoAdAvaliable);
    REELCRAFT_FIELD(b, ClaimBtn);
    REELCRAFT_FIELD(b, ClaimWithRewardBtn);
    REELCRAFT_FIELD(b, UI_Buttons);
    b.State("IsCounting", &LevelCompletePopup::IsCounting);
    b.State("CountingDone", &LevelCompletePopup::CountingDone);
    REELCRAFT_FIELD(b, AdFailScenerio);
    b.State("IsClaimed", &LevelCompletePopup::IsClaimed);
    // The string is the registered name and does not follow the C++ name; renaming a method leaves
    // it as it was.
    b.Operation("claim", &LevelCompletePopup::claim);
    b.Operation("claimWithReward", &LevelCompletePopup::claimWithReward);
    b.Operation("WatchVideo", &LevelCompletePopup::WatchVideo);
    b.Operation("RewardSuccessfull", &LevelCompletePopup::RewardSuccessfull);
    b.Operation("RewardFailed", &LevelCompletePopup::RewardFailed);
    b.Operation("OnAdFail", &LevelCompletePopup::OnAdFail);
    b.Operation("Ok_CheckInternet", &LevelCompletePopup::Ok_CheckInternet);
}
