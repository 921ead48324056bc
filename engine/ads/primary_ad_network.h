#pragma once
// The primary ad network as game code sees it. Every callback and event reaches game code on the
// main thread, through the world's dispatcher. Call it from the main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"

namespace engine {

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    virtual void Initialize(std::function<void(InitializationStatus)> onComplete) = 0;
    // Posts the action to run on the main thread at the next frame update.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         BannerPlacement placement) = 0;
    virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> onLoaded) = 0;

    // The game asks for its ad events on the main thread. Ours always arrive there; the flag is
    // kept so the game's start-up reads the same on every network.
    bool raiseAdEventsOnMainThread = false;
};

}  // namespace engine
