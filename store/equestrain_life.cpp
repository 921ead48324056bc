/*
 * Counts lives down and runs the dialogs of the rewarded video that restores them. lifeUpdate
 * takes a life and shows the video button; WatchVideo freezes the game and asks for consent.
 * Declining resumes play, while accepting leads through the ad callbacks to RewardSuccessfull or
 * RewardFailed. The freeze is the world's time scale, so each path out of the dialogs has to set
 * it back to 1.
 */
#include "store/equestrain_life.h"

#include <string>

#include "ads/mob_ads_network.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/game_manager.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

void EquestrainLife::OnStart() {
    instance = this;
    RemainingLives = TotalLives;
}

void EquestrainLife::OnDestroy() {
    // Clears the shared reference only if it still points here, so a later component that has
    // taken it over keeps it.
    if (instance.Get() == this) instance = nullptr;
}

void EquestrainLife::lifeUpdate() {
    // Calls at zero do nothing, so the level failure is reported once until the lives are
    // refilled.
    if (RemainingLives <= 0) return;
    menu_steps::SetActive(WatchVideoBtn, true);
    // Taken before the decrement, so icons go from the end: with 3 lives the first loss hides icon
    // 2 and the last hides icon 0.
    const size_t icon = static_cast<size_t>(RemainingLives - 1);
    if (icon < LifeImages.size() && LifeImages[icon].Get()) {
        LifeImages[icon].Get()->SetActive(false);
    } else if (!warnedLifeIcon) {
        // Warns once per component; the life is still lost when its icon is missing.
        warnedLifeIcon = true;
        engine::LogWarning("EquestrainLife on '" + object().name() + "': life icon " +
                           std::to_string(icon) + " is missing");
    }
    --RemainingLives;
    if (world().settings().GetInt(ProgressKeys::kVibration) == 1) world().platform().Vibrate();
    if (RemainingLives == 0)
        if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelFail();
}

void EquestrainLife::WatchVideo() {
    menu_steps::SetActive(PermissionForAd, true);
    SetTimeScale(0);
}

void EquestrainLife::WatchVideo_No() {
    menu_steps::SetActive(PermissionForAd, false);
    menu_steps::SetActive(CheckInternet, false);
    SetTimeScale(1);
}

void EquestrainLife::WatchVideo_yes() {
    if (!world().platform().IsOnline()) {
        // Time scale is left alone here: the freeze from WatchVideo lasts until Ok_CheckInternet.
        menu_steps::SetActive(CheckInternet, true);
        menu_steps::SetActive(PermissionForAd, false);
        return;
    }
    menu_steps::SetActive(PermissionForAd, false);
    menu_steps::SetActive(CheckInternet, false);
    MobAdsNetwork* ads = MobAdsNetwork::instance.Get();
    if (!ads) {
        // Nothing would answer the request: treat it as a failed video so the game never stays
        // frozen without a dialog.
        RewardFailed();
        return;
    }
    // The ad answers later, when this component may be gone, so the callbacks hold a reference and
    // check it instead of capturing `this`.
    const engine::Ref<EquestrainLife> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (EquestrainLife* life = self.Get()) life->RewardSuccessfull();
        },
        [self] {
            if (EquestrainLife* life = self.Get()) life->RewardFailed();
        });
}

void EquestrainLife::RewardSuccessfull() {
    menu_steps::SetActive(PermissionForAd, false);
    Refill();
    SetTimeScale(1);
}

// Brings back the full count and every icon together, so the next loss again starts from the last
// icon.
void EquestrainLife::Refill() {
    menu_steps::SetActive(youAreRewarded, true);
    IsRewardedBtn = false;
    SetTimeScale(1);
    menu_steps::SetActive(WatchVideoBtn, false);
    RemainingLives = TotalLives;
    for (const ObjectRef& icon : LifeImages) menu_steps::SetActive(icon, true);
}

// Reuses the connection dialog for any failed video and keeps the game frozen behind it;
// Ok_CheckInternet closes it and resumes play.
void EquestrainLife::RewardFailed() {
    menu_steps::SetActive(PermissionForAd, false);
    menu_steps::SetActive(CheckInternet, true);
    SetTimeScale(0);
}

void EquestrainLife::Ok_CheckInternet() {
    menu_steps::SetActive(CheckInternet, false);
    SetTimeScale(1);
}

void EquestrainLife::SetTimeScale(float scale) {
    world().time().timeScale = scale;
}

void EquestrainLife::Describe(engine::TypeBuilder<EquestrainLife>& b) {
    REELCRAFT_FIELD(b, TotalLives);
    b.State("RemainingLives", &EquestrainLife::RemainingLives);
    REELCRAFT_FIELD(b, LifeImages);
    REELCRAFT_FIELD(b, CheckInternet);
    REELCRAFT_FIELD(b, PermissionForAd);
    REELCRAFT_FIELD(b, youAreRewarded);
    REELCRAFT_FIELD(b, WatchVideoBtn);
    b.State("IsRewardedBtn", &EquestrainLife::IsRewardedBtn);
    b.Operation("lifeUpdate", &EquestrainLife::lifeUpdate);
    b.Operation("WatchVideo", &EquestrainLife::WatchVideo);
    b.Operation("WatchVideo_yes", &EquestrainLife::WatchVideo_yes);
    b.Operation("WatchVideo_No", &EquestrainLife::WatchVideo_No);
    b.Operation("Ok_CheckInternet", &EquestrainLife::Ok_CheckInternet);
    b.Operation("RewardSuccessfull", &EquestrainLife::RewardSuccessfull);
    b.Operation("RewardFailed", &EquestrainLife::RewardFailed);
}
