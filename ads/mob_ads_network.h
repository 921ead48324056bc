#pragma once
// The game's one advertising object. It sits in the first scene, survives every load, gathers
// consent, starts both networks and then moves the game to the main menu. It keeps a banner, a
// medium rectangle, an interstitial and a rewarded video of the primary network ready, falls back
// to the secondary network for full-screen ads, and answers every rewarded request exactly once.
// Other parts reach it through `instance` after a live test. Network callbacks arrive on the
// main thread through the world's dispatcher.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_sizes.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/secondary_listeners.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AdsService;
class BannerView;
class ConsentController;
class InterstitialAd;
class RewardedAd;
class FullScreenAd;
}  // namespace engine
struct DeploymentSettings;

class MobAdsNetwork : public engine::Component,
                      public engine::SecondaryInitializationListener,
                      public engine::SecondaryLoadListener,
                      public engine::SecondaryShowListener {
public:
    static void Describe(engine::TypeBuilder<MobAdsNetwork>& b);

    MobAdsNetwork();
    ~MobAdsNetwork() override;

    static inline engine::Ref<MobAdsNetwork> instance;
    std::shared_ptr<engine::InterstitialAd> interstitial1;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> customBannerView;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    // Built over the world's consent service when the manager is created.
    std::unique_ptr<engine::ConsentController> _consentController;
    std::string PackageName;
    bool TestMode = false;
    std::string GameIdAndroid;
    std::string _gameId;
    std::string RewardedPlacementId = "Rewarded_Android";
    std::string InterstitialPlacementId = "Interstitial_Android";
    AdSizes _bannerType = AdSizes::Banner;
    engine::AdPosition _bannerPosition = engine::AdPosition::Bottom;
    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string Ads_Banner = "test-primary-banner";
    engine::AdPosition _customBannerPosition = engine::AdPosition::Center;
    BannerStatus statusOfCustomBanner = BannerStatus::Show;
    std::string Ads_Custom_Banner = "test-primary-banner";
    std::string Ads_Interstitial1 = "test-primary-interstitial";
    std::string Ads_Rewarded = "test-primary-rewarded";
    bool AppOpenRequired = false;
    bool initialized = false;
    // The ids, the test mode and the consent debug settings of this build.
    std::shared_ptr<DeploymentSettings> Deployment;

private:
    bool isAdRunning = false;
    bool isAdClosed = false;
    bool isCustomBannerLoaded = false;
    bool isRewardedAdLoaded = false;

public:
    std::function<void()> successAction;
    std::function<void()> failAction;

    void ShowBanner();
    void HideBanner();
    void RemoveBanner();
    void ShowCustomBanner();
    void HideCustomBanner();
    void RequestCustomBanner();
    void ShowInterstitial();
    // Exactly one of the two runs: Success when the reward is earned, Fail otherwise (at once
    // when no network can show a video). A new request replaces an unanswered pair.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void ShowRewardedAd();
    void ShowSecondaryRewarded();
    void LoadSecondaryInterstitial();
    void LoadSecondaryRewarded();
    void ShowSecondaryInterstitial();
    void CreateAndLoadRewardedAd();
    void InitializeAds();
    void InitComplete(engine::InitializationStatus status);
    void LoadAppOpenAd() {}
    void ShowAppOpenAd() {}
    void RateUs();

    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;

    // ---- the secondary network's listener ---------------------------------------------------
    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::SecondaryInitializationError error,
                                const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::SecondaryLoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowFailure(const std::string& placementId, engine::SecondaryShowError error,
                       const std::string& message) override;
    void OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) override;

private:
    bool adsInitializeStarted_ = false;
    bool menuLoadStarted_ = false;

    engine::AdsService& ads();
    void InitializeConsentBasedAds();
    void InitializeAdsConsent();
    void OnConsentGathered(const std::optional<std::string>& error);
    // LoadMainMenu and LoadSceneWithoutAds: the first of them starts the one menu load.
    void StartMenuLoad();
    engine::Routine LoadMainMenu();
    void RequestBanner();
    void BannerAdLoaded();
    void CustomBannerAdLoaded();
    void RequestInterstitial1();
    void CheckinterstitialStatus(engine::FullScreenAd& ad);
    void CheckRewardAdStatus(engine::FullScreenAd& ad);
    // Runs the pending request's success or failure action once and forgets both.
    void AnswerRewardRequest(bool rewarded);
};
