/*
 * Runs the dialogue around one-time video buttons. A press hides the button, opens the question
 * and stops game time; the answer then leads to the ads manager, to the offline notice or straight
 * back to the game. `buttonIndex` carries the pressed button through all these steps, so every
 * closing handler knows which button to restore or to mark as used.
 */
#include "ads/rewarded_video_script.h"

#include "ads/mob_ads_network.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace {
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}
}  // namespace

// Hides the buttons whose video was already watched. A key that was never stored does not read as
// 1, so its button stays visible.
void RewardedVideoScript::OnStart() {
    engine::Settings& store = world().settings();
    for (size_t i = 0; i < videoAdButton.size(); ++i) {
        engine::Object* button = videoAdButton[i].Get();
        // Empty slots are skipped but keep their index, since the index is part of the other
        // buttons' keys.
        if (!button) continue;
        const int index = static_cast<int>(i);
        button->SetActive(store.GetInt(ProgressKeys::RewardedButtonKey(button->name(), index)) !=
                          1);
    }
}

// Ignores an index outside the list, so handlers can pass `buttonIndex` on unchecked.
void RewardedVideoScript::ShowButton(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(videoAdButton.size()))
        SetActive(videoAdButton[index], shown);
}

void RewardedVideoScript::VideoAdButtonPressed(int index) {
    // A binding with an index outside the list names no button.
    if (index < 0 || index >= static_cast<int>(videoAdButton.size())) return;
    ShowButton(index, false);
    SetActive(videoAdPopUp, true);
    // Time stays at 0 through every popup that follows; each path out of the dialogue has to set
    // it back to 1.
    world().time().timeScale = 0;
    buttonIndex = index;
}

void RewardedVideoScript::YesPressed() {
    ShowRewardedAd();
}

void RewardedVideoScript::ShowRewardedAd() {
    if (world().platform().internetReachability == engine::InternetReachability::NotReachable) {
        // Only swaps the popups: time stays stopped and the button hidden until the notice is
        // confirmed.
        SetActive(videoAdPopUp, false);
        SetActive(NoInternetPopUp, true);
        return;
    }
    engine::LogInfo("Rewarded Video Shown");
    // Without an ads manager the question stays open until No.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
        // A handle rather than `this`, because the scene may be unloaded before the video is
        // answered.
        const engine::Ref<RewardedVideoScript> self(this);
        ads->ShowRewardedAd(
            [self] {
                if (RewardedVideoScript* script = self.Get()) script->RewardSuccessfull();
            },
            [self] {
                if (RewardedVideoScript* script = self.Get()) script->RewardFailed();
            });
    }
}

void RewardedVideoScript::NoPressed() {
    SetActive(videoAdPopUp, false);
    world().time().timeScale = 1;
    ShowButton(buttonIndex, true);
}

// Stores the button as used and resumes the game. The button was hidden when it was pressed and is
// not shown again, so nothing more is needed for this session.
void RewardedVideoScript::RewardSuccessfull() {
    engine::LogInfo("Rewarded Video Successfull");
    SetActive(videoAdPopUp, false);
    if (buttonIndex >= 0 && buttonIndex < static_cast<int>(videoAdButton.size())) {
        // The key needs the button's name, so nothing is stored when the button object no longer
        // exists.
        if (const engine::Object* button = videoAdButton[buttonIndex].Get())
            world().settings().SetInt(ProgressKeys::RewardedButtonKey(button->name(), buttonIndex),
                                      1);
    }
    world().time().timeScale = 1;
}

// Leaves time stopped and the button hidden; the OK handler of the popup opened here restores
// both.
void RewardedVideoScript::RewardFailed() {
    engine::LogInfo("Rewarded Video Failed");
    SetActive(videoAdPopUp, false);
    SetActive(RewardedVideoNotAvailablePopUp, true);
}

void RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable() {
    SetActive(RewardedVideoNotAvailablePopUp, false);
    world().time().timeScale = 1;
    ShowButton(buttonIndex, true);
}

// The counterpart for the offline notice: it ends the pause and returns the button, so the player
// can try again.
void RewardedVideoScript::OKButtonPressedForNoInternet() {
    SetActive(NoInternetPopUp, false);
    world().time().timeScale = 1;
    ShowButton(buttonIndex, true);
}

void RewardedVideoScript::Describe(engine::TypeBuilder<RewardedVideoScript>& b) {
    REELCRAFT_FIELD(b, videoAdButton);
    REELCRAFT_FIELD(b, NoInternetPopUp);
    REELCRAFT_FIELD(b, RewardedVideoNotAvailablePopUp);
    REELCRAFT_FIELD(b, videoAdPopUp);
    // `buttonIndex` is declared as state, unlike the object references above, which are declared
    // as fields.
    b.State("buttonIndex", &RewardedVideoScript::buttonIndex);
    b.Operation("VideoAdButtonPressed", &RewardedVideoScript::VideoAdButtonPressed);
    b.Operation("YesPressed", &RewardedVideoScript::YesPressed);
    b.Operation("NoPressed", &RewardedVideoScript::NoPressed);
    b.Operation("ShowRewardedAd", &RewardedVideoScript::ShowRewardedAd);
    b.Operation("RewardSuccessfull", &RewardedVideoScript::RewardSuccessfull);
    b.Operation("RewardFailed", &RewardedVideoScript::RewardFailed);
    b.Operation("OkButtonPressedForRewardedVideoNotAvailable",
                &RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable);
    b.Operation("OKButtonPressedForNoInternet", &RewardedVideoScript::OKButtonPressedForNoInternet);
}
