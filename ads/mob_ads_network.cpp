/*
 * Runs the game's ads from consent to reward: it gathers consent, starts both networks, loads the
 * main menu and then keeps banners, an interstitial and a rewarded video requested. Interstitials
 * and rewarded videos try the primary network first and fall back to the secondary one, which
 * reports to this component as its listener. A reward request waits as a pair of callbacks, and
 * the outcomes from both networks meet in AnswerRewardRequest. One-shot flags guard ad start-up
 * and the menu load, because several paths lead to each.
 */
#include "ads/mob_ads_network.h"

#include "ads/deployment_settings.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/consent_controller.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace {

constexpr float kMenuLoadDelay = 1.5f;  // real seconds
constexpr const char* kMainMenuScene = "02_MainMenu";

// No asset means default parameters. The geography is changed only by the exact text "EEA"; any
// other value leaves the default.
engine::ConsentRequestParameters ConsentParameters(const DeploymentSettings* deployment) {
    engine::ConsentRequestParameters parameters;
    if (!deployment) return parameters;
    if (deployment->ConsentDebugGeography == "EEA")
        parameters.consentDebugSettings.debugGeography = engine::DebugGeography::Eea;
    if (!deployment->TestDeviceHashedId.empty())
        parameters.consentDebugSettings.testDeviceHashedIds.push_back(
            deployment->TestDeviceHashedId);
    return parameters;
}

}  // namespace

MobAdsNetwork::MobAdsNetwork() = default;
MobAdsNetwork::~MobAdsNetwork() = default;

engine::AdsService& MobAdsNetwork::ads() {
    return engine::AdsService::Of(world());
}

// ---- creation and start-up ----------------------------------------------------------------------

void MobAdsNetwork::OnCreate() {
    world().DontDestroyOnLoad(&object());
    // The first manager keeps its place. A later one has its object destroyed and returns before
    // it copies settings or builds a consent controller.
    if (instance && instance.Get() != this) {
        world().Destroy(&object());
        return;
    }
    instance = this;
    // A named asset replaces all of these fields, even where its own string is empty. Without an
    // asset, the values set on the component stand.
    if (const DeploymentSettings* d = Deployment.get()) {
        Ads_Banner = d->Ads_Banner;
        Ads_Custom_Banner = d->Ads_Custom_Banner;
        Ads_Interstitial1 = d->Ads_Interstitial1;
        Ads_Rewarded = d->Ads_Rewarded;
        GameIdAndroid = d->GameIdAndroid;
        RewardedPlacementId = d->RewardedPlacementId;
        InterstitialPlacementId = d->InterstitialPlacementId;
        TestMode = d->TestMode;
    }
    // The consent steps begun in OnStart use the controller without a null check, so it must exist
    // by then.
    _consentController = std::make_unique<engine::ConsentController>(
        ads().consent(), ConsentParameters(Deployment.get()));
}

void MobAdsNetwork::OnStart() {
    InitializeConsentBasedAds();
}

void MobAdsNetwork::InitializeConsentBasedAds() {
    // When the controller already permits ads, start-up does not wait for the gathering below. The
    // gathering's result may call InitializeAds again, and the flag there turns that call away.
    if (_consentController->CanRequestAds()) InitializeAds();
    InitializeAdsConsent();
}

void MobAdsNetwork::InitializeAdsConsent() {
    // The controller is ours: once we are gone it calls nothing.
    _consentController->GatherConsent(
        [this](std::optional<std::string> error) { OnConsentGathered(error); });
}

void MobAdsNetwork::OnConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        engine::LogError("Failed to gather consent with error: " + *error);
        // A stored 0 lets the Experience notice show again.
        world().settings().SetInt(ProgressKeys::kConsent, 0);
    } else {
        engine::LogInfo("Primary network consent updated.");
    }
    // An error alone does not rule out ads; the controller decides. Both branches lead to the
    // menu, since InitializeAds ends by starting the menu load too.
    if (_consentController->CanRequestAds())
        InitializeAds();
    else
        StartMenuLoad();  // LoadSceneWithoutAds
}

void MobAdsNetwork::InitializeAds() {
    // Once per run: a second start would initialise the primary network again and load the menu
    // under the player.
    if (adsInitializeStarted_) return;
    // Set before any network call, so a callback that leads back here already finds it true.
    adsInitializeStarted_ = true;
    engine::PrimaryAdNetwork& primary = ads().primary();
    // The ad handlers change plain members without a lock, so they rely on events arriving on the
    // main thread. The option is set before the network starts.
    primary.raiseAdEventsOnMainThread = true;
    const engine::Ref<MobAdsNetwork> self(this);
    primary.Initialize([self](engine::InitializationStatus status) {
        if (MobAdsNetwork* manager = self.Get()) manager->InitComplete(status);
    });
    _gameId = GameIdAndroid;
    engine::SecondaryAdNetwork& secondary = ads().secondary();
    // Passing *this makes the manager the listener, so OnInitializationComplete later begins the
    // secondary network's first loads.
    if (!secondary.IsInitialized() && secondary.IsSupported())
        secondary.Initialize(_gameId, TestMode, *this);
    // Neither network has to answer before the menu load starts, so a slow one does not hold the
    // player back.
    StartMenuLoad();  // LoadMainMenu
}

void MobAdsNetwork::StartMenuLoad() {
    // Keeps the menu from loading twice. For example, if the gathering refuses ads, this runs once
    // from there, and a later InitializeAds call reaches it again.
    if (menuLoadStarted_) return;
    menuLoadStarted_ = true;
    StartRoutine(LoadMainMenu());
}

engine::Routine MobAdsNetwork::LoadMainMenu() {
    co_await engine::WaitRealSeconds{kMenuLoadDelay};
    // OnCreate marked this object DontDestroyOnLoad, so the manager, its ads and their callbacks
    // outlive the scene change.
    world().LoadScene(kMainMenuScene);
}

void MobAdsNetwork::InitComplete(engine::InitializationStatus) {
    // The status is not examined.
    const engine::Ref<MobAdsNetwork> self(this);
    // The work is queued for the main thread and may run later, so the Ref is resolved again
    // inside. The first request for each kind of primary ad is made only here, after the network
    // has answered.
    ads().primary().RunOnMainThread([self] {
        MobAdsNetwork* manager = self.Get();
        if (!manager) return;
        manager->initialized = true;
        manager->RequestBanner();
        manager->RequestCustomBanner();
        manager->RequestInterstitial1();
        manager->CreateAndLoadRewardedAd();
    });
}

void MobAdsNetwork::OnAppPause(bool paused) {
    if (AppOpenRequired && !paused && !isAdRunning && isAdClosed) isAdClosed = false;
}

// ---- banners ------------------------------------------------------------------------------------

void MobAdsNetwork::RequestBanner() {
    // The old view is destroyed before a new one is made, so the manager never holds two of these
    // banners.
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    bannerView = ads().primary().CreateBannerView(Ads_Banner, ToAdSize(_bannerType),
                                                  engine::BannerPlacement(_bannerPosition));
    const engine::Ref<MobAdsNetwork> self(this);
    // The handler is attached before LoadAd so that even a quick answer finds it.
    bannerView->OnBannerAdLoaded += [self] {
        if (MobAdsNetwork* manager = self.Get()) manager->BannerAdLoaded();
    };
    bannerView->LoadAd(engine::AdRequest{});
}

// Applies the status as it stands when loading ends. If HideBanner was called while the ad was
// loading, statusOfBanner is Hide and the finished banner is hidden instead of appearing.
void MobAdsNetwork::BannerAdLoaded() {
    if (statusOfBanner == BannerStatus::Hide) {
        if (bannerView) bannerView->Hide();
    } else {
        ShowBanner();
    }
}

void MobAdsNetwork::ShowBanner() {
    // Recorded before the view is touched: a banner that is still loading, or is requested just
    // below, reads this status when it finishes.
    statusOfBanner = BannerStatus::Show;
    if (bannerView)
        bannerView->Show();
    else
        RequestBanner();  // it shows itself once loaded
}

void MobAdsNetwork::HideBanner() {
    // Kept even when there is no view, so a banner requested afterwards loads hidden until
    // ShowBanner is called.
    statusOfBanner = BannerStatus::Hide;
    if (bannerView) bannerView->Hide();
}

void MobAdsNetwork::RemoveBanner() {
    // Leaves statusOfBanner alone. A later ShowBanner finds no view and requests a new one.
    if (!bannerView) return;
    if (const std::optional<std::string> failure = bannerView->Destroy())
        engine::LogWarning(*failure);
    bannerView.reset();
}

// Follows the same steps as RequestBanner with its own view, position and status, but the size is
// fixed to the medium rectangle.
void MobAdsNetwork::RequestCustomBanner() {
    if (customBannerView) {
        customBannerView->Destroy();
        customBannerView.reset();
    }
    customBannerView =
        ads().primary().CreateBannerView(Ads_Custom_Banner, engine::AdSize::MediumRectangle(),
                                         engine::BannerPlacement(_customBannerPosition));
    const engine::Ref<MobAdsNetwork> self(this);
    customBannerView->OnBannerAdLoaded += [self] {
        if (MobAdsNetwork* manager = self.Get()) manager->CustomBannerAdLoaded();
    };
    customBannerView->LoadAd(engine::AdRequest{});
}

void MobAdsNetwork::CustomBannerAdLoaded() {
    isCustomBannerLoaded = true;
    if (statusOfCustomBanner == BannerStatus::Hide) {
        if (customBannerView) customBannerView->Hide();
    } else {
        ShowCustomBanner();
    }
}

void MobAdsNetwork::ShowCustomBanner() {
    statusOfCustomBanner = BannerStatus::Show;
    // With no view the request alone is enough, since CustomBannerAdLoaded will find the status at
    // Show.
    if (customBannerView)
        customBannerView->Show();
    else
        RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
    statusOfCustomBanner = BannerStatus::Hide;
    if (customBannerView) customBannerView->Hide();
}

// ---- interstitials ------------------------------------------------------------------------------

void MobAdsNetwork::RequestInterstitial1() {
    // The slot is empty until the new ad arrives, so a ShowInterstitial call in between goes to
    // the secondary network.
    if (interstitial1) {
        interstitial1->Destroy();
        interstitial1.reset();
    }
    const engine::Ref<MobAdsNetwork> self(this);
    engine::InterstitialAd::Load(
        ads().primary(), Ads_Interstitial1, engine::AdRequest{},
        [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<std::string> error) {
            MobAdsNetwork* manager = self.Get();
            if (!manager) return;
            // A failed load is not retried here. The next ShowInterstitial finds no ad and
            // requests one again.
            if (!ad || error) {
                manager->isAdRunning = false;
                engine::LogError("interstitial ad1 failed to load an ad with error : " +
                                 error.value_or(""));
                return;
            }
            engine::LogInfo("Interstitial ad1 loaded with response : ");
            manager->interstitial1 = ad;
            // The handler captures the Ref and not the ad. An ad held by its own handler would own
            // itself and never be freed.
            ad->OnAdFullScreenContentClosed += [self] {
                MobAdsNetwork* m = self.Get();
                if (!m) return;
                engine::LogInfo("Interstitial ad1 full screen content closed.");
                m->RequestInterstitial1();
                m->isAdRunning = false;
                m->isAdClosed = true;
            };
        });
}

// Adds the handlers that keep isAdRunning in step with the show. They are attached just before
// showing, while the close handler was attached when the ad loaded.
void MobAdsNetwork::CheckinterstitialStatus(engine::FullScreenAd& ad) {
    const engine::Ref<MobAdsNetwork> self(this);
    ad.OnAdFullScreenContentOpened += [self] {
        if (MobAdsNetwork* m = self.Get()) m->isAdRunning = true;
    };
    ad.OnAdFullScreenContentFailed += [self](const std::string&) {
        if (MobAdsNetwork* m = self.Get()) m->isAdRunning = false;
    };
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial1 && interstitial1->CanShowAd()) {
        CheckinterstitialStatus(*interstitial1);
        interstitial1->Show();
        return;
    }
    // Reached when no primary ad is ready. The secondary network shows its ad if it is
    // initialized; otherwise nothing is shown for this call. Both paths then request a primary ad
    // for next time.
    engine::SecondaryAdNetwork& secondary = ads().secondary();
    if (secondary.IsInitialized()) {
        isAdClosed = true;
        secondary.Show(InterstitialPlacementId, *this);
    } else {
        secondary.Load(InterstitialPlacementId, *this);
    }
    RequestInterstitial1();
}

// ---- rewarded videos ----------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    const engine::Ref<MobAdsNetwork> self(this);
    engine::RewardedAd::Load(
        ads().primary(), Ads_Rewarded, engine::AdRequest{},
        [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<std::string> error) {
            MobAdsNetwork* manager = self.Get();
            if (!manager) return;
            if (!ad || error) {
                manager->isAdRunning = false;
                engine::LogError("Rewarded ad failed to load an ad with error : " +
                                 error.value_or(""));
                manager->isRewardedAdLoaded = false;
                return;
            }
            engine::LogInfo("Rewarded ad loaded with response : ");
            manager->rewardedAd = ad;
            manager->isRewardedAdLoaded = true;
            ad->OnAdFullScreenContentClosed += [self] {
                MobAdsNetwork* m = self.Get();
                if (!m) return;
                // Requesting first empties rewardedAd, so a fail callback that asks for another
                // video at once does not get the ad that has just closed.
                m->CreateAndLoadRewardedAd();
                engine::LogInfo("Rewarded ad full screen content closed.");
                m->isAdRunning = false;
                m->isAdClosed = true;
                // The reward comes before the close: a request still open here was not earned.
                m->AnswerRewardRequest(false);
            };
        });
}

void MobAdsNetwork::CheckRewardAdStatus(engine::FullScreenAd& ad) {
    const engine::Ref<MobAdsNetwork> self(this);
    ad.OnAdFullScreenContentOpened += [self] {
        if (MobAdsNetwork* m = self.Get()) m->isAdRunning = true;
    };
    ad.OnAdFullScreenContentFailed += [self](const std::string&) {
        MobAdsNetwork* m = self.Get();
        if (!m) return;
        m->isAdRunning = false;
        // A video that could not open earns nothing, so the caller hears at once. The pair is
        // cleared by this, and a later event cannot answer the same request again.
        m->AnswerRewardRequest(false);
    };
}

// Holds the two callbacks until a network reports the outcome. There is room for one request, so a
// new call replaces a pair that is still waiting.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    // The ad itself is tested, not the flag: the flag outlives a shown ad until its reload.
    if (rewardedAd && rewardedAd->CanShowAd()) {
        CheckRewardAdStatus(*rewardedAd);
        const engine::Ref<MobAdsNetwork> self(this);
        // Earning the reward answers the request with success. When the ad then closes, its
        // handler calls AnswerRewardRequest(false), finds the pair empty and calls nothing.
        rewardedAd->Show([self](engine::Reward) {
            if (MobAdsNetwork* m = self.Get()) m->AnswerRewardRequest(true);
        });
        return;
    }
    engine::SecondaryAdNetwork& secondary = ads().secondary();
    // The answer for this path comes later, from OnShowComplete or OnShowFailure, matched by the
    // rewarded placement id.
    if (secondary.IsInitialized()) {
        isAdClosed = true;
        secondary.Show(RewardedPlacementId, *this);
        return;
    }
    // With no video to offer, the fail callback runs before this method returns. The load that
    // follows prepares for the next request.
    AnswerRewardRequest(false);
    CreateAndLoadRewardedAd();
}

// The form without callbacks, for bindings. Its reward handler is empty, and when no ad is ready
// it only starts a load.
void MobAdsNetwork::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        CreateAndLoadRewardedAd();
        return;
    }
    rewardedAd->Show([](engine::Reward) {});
}

void MobAdsNetwork::ShowSecondaryRewarded() {
    // The parameters are taken by value, so both members are copied before the callee assigns to
    // them. The primary network is still tried first.
    ShowRewardedAd(successAction, failAction);
}

void MobAdsNetwork::AnswerRewardRequest(bool rewarded) {
    // The pair is moved out and the members cleared before either callback runs. A callback may
    // call ShowRewardedAd with a new pair, and clearing afterwards would wipe that new request.
    std::function<void()> success = std::move(successAction);
    std::function<void()> fail = std::move(failAction);
    // A moved-from std::function is valid but its content is unspecified, so it is set to empty
    // explicitly.
    successAction = nullptr;
    failAction = nullptr;
    const std::function<void()>& answer = rewarded ? success : fail;
    // Calling an empty std::function throws. The test also makes an answer with no open request do
    // nothing.
    if (answer) answer();
}

// ---- the secondary network ----------------------------------------------------------------------

void MobAdsNetwork::LoadSecondaryInterstitial() {
    ads().secondary().Load(InterstitialPlacementId, *this);
}

void MobAdsNetwork::LoadSecondaryRewarded() {
    ads().secondary().Load(RewardedPlacementId, *this);
}

void MobAdsNetwork::ShowSecondaryInterstitial() {
    engine::SecondaryAdNetwork& secondary = ads().secondary();
    // Does nothing before the network is initialized, and unlike ShowInterstitial it requests no
    // other ad.
    if (secondary.IsInitialized()) secondary.Show(InterstitialPlacementId, *this);
}

void MobAdsNetwork::OnInitializationComplete() {
    // Both placements are loaded as soon as the network is ready, ahead of the first fallback
    // show.
    LoadSecondaryInterstitial();
    LoadSecondaryRewarded();
    engine::LogInfo("Secondary network: initialization complete.");
}

void MobAdsNetwork::OnInitializationFailed(engine::SecondaryInitializationError,
                                           const std::string&) {
    engine::LogInfo("Secondary network: initialization failed.");
}

void MobAdsNetwork::OnAdLoaded(const std::string&) {
    engine::LogInfo("Secondary network: ad loaded.");
}

void MobAdsNetwork::OnAdFailedToLoad(const std::string&, engine::SecondaryLoadError,
                                     const std::string&) {
    engine::LogInfo("Secondary network: ad failed to load.");
}

void MobAdsNetwork::OnShowStart(const std::string&) {
    isAdRunning = true;
    engine::LogInfo("Secondary network: show started.");
}

void MobAdsNetwork::OnShowClick(const std::string&) {
    engine::LogInfo("Secondary network: show clicked.");
}

void MobAdsNetwork::OnShowFailure(const std::string& placementId, engine::SecondaryShowError,
                                  const std::string&) {
    isAdRunning = false;
    engine::LogInfo("Secondary network: show failed.");
    // The placement is checked because a failed interstitial must not answer a reward request that
    // is still waiting.
    if (placementId == RewardedPlacementId) AnswerRewardRequest(false);
}

void MobAdsNetwork::OnShowComplete(const std::string& placementId,
                                   engine::ShowCompletionState state) {
    // Each finished placement is loaded again for its next show. The interstitial id is compared
    // first, so the reward branch works only while the two ids differ.
    if (placementId == InterstitialPlacementId) {
        LoadSecondaryInterstitial();
    } else if (placementId == RewardedPlacementId) {
        // Only a video watched through earns the reward.
        AnswerRewardRequest(state == engine::ShowCompletionState::Completed);
        LoadSecondaryRewarded();
    }
    // Cleared after the reward callback has run, so code called from it still sees isAdRunning as
    // it was during the show. The primary ad's close handler does this the other way round,
    // clearing first and then answering.
    isAdRunning = false;
    isAdClosed = true;
    engine::LogInfo("Secondary network: show complete.");
}

// ---- the store listing --------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
    // The default address applies only when no asset is named. StoreListingLink takes care of a
    // trailing slash and encodes the package name.
    const std::string store = Deployment ? Deployment->StoreAddress : kDefaultStoreAddress;
    world().platform().OpenURL(StoreListingLink(store, PackageName));
}

void MobAdsNetwork::Describe(engine::TypeBuilder<MobAdsNetwork>& b) {
    REELCRAFT_FIELD(b, PackageName);
    REELCRAFT_FIELD(b, TestMode);
    REELCRAFT_FIELD(b, GameIdAndroid);
    b.State("_gameId", &MobAdsNetwork::_gameId);
    REELCRAFT_FIELD(b, RewardedPlacementId);
    REELCRAFT_FIELD(b, InterstitialPlacementId);
    REELCRAFT_FIELD(b, _bannerType);
    REELCRAFT_FIELD(b, _bannerPosition);
    REELCRAFT_FIELD(b, statusOfBanner);
    REELCRAFT_FIELD(b, Ads_Banner);
    REELCRAFT_FIELD(b, _customBannerPosition);
    REELCRAFT_FIELD(b, statusOfCustomBanner);
    REELCRAFT_FIELD(b, Ads_Custom_Banner);
    REELCRAFT_FIELD(b, Ads_Interstitial1);
    REELCRAFT_FIELD(b, Ads_Rewarded);
    REELCRAFT_FIELD(b, AppOpenRequired);
    b.State("initialized", &MobAdsNetwork::initialized);
    REELCRAFT_FIELD(b, Deployment);
    b.State("isAdRunning", &MobAdsNetwork::isAdRunning);
    b.State("isAdClosed", &MobAdsNetwork::isAdClosed);
    b.State("isCustomBannerLoaded", &MobAdsNetwork::isCustomBannerLoaded);
    b.State("isRewardedAdLoaded", &MobAdsNetwork::isRewardedAdLoaded);
    b.Operation("ShowBanner", &MobAdsNetwork::ShowBanner);
    b.Operation("HideBanner", &MobAdsNetwork::HideBanner);
    b.Operation("RemoveBanner", &MobAdsNetwork::RemoveBanner);
    b.Operation("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner);
    b.Operation("HideCustomBanner", &MobAdsNetwork::HideCustomBanner);
    b.Operation("RequestCustomBanner", &MobAdsNetwork::RequestCustomBanner);
    b.Operation("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    // ShowRewardedAd is overloaded, so the cast selects the form without arguments; its bare
    // address would be ambiguous.
    b.Operation("ShowRewardedAd",
                static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd));
    b.Operation("ShowSecondaryRewarded", &MobAdsNetwork::ShowSecondaryRewarded);
    b.Operation("LoadSecondaryInterstitial", &MobAdsNetwork::LoadSecondaryInterstitial);
    b.Operation("LoadSecondaryRewarded", &MobAdsNetwork::LoadSecondaryRewarded);
    b.Operation("ShowSecondaryInterstitial", &MobAdsNetwork::ShowSecondaryInterstitial);
    b.Operation("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
    b.Operation("InitializeAds", &MobAdsNetwork::InitializeAds);
    b.Operation("LoadAppOpenAd", &MobAdsNetwork::LoadAppOpenAd);
    b.Operation("ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd);
    b.Operation("RateUs", &MobAdsNetwork::RateUs);
}
