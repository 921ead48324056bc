#pragma once
// Interstitial, rewarded and app-open ads: loaded once, shown once, then thrown away. Loads hand
// the ad (or null and the error) to the callback on the main thread; a released ad gets no
// further events. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"

namespace engine {

class PrimaryAdNetwork;

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    // False once shown or destroyed.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const std::string&> OnAdFullScreenContentFailed;  // the error text
    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
};

template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad /*null on failure*/,
                                          std::optional<std::string> error)>;

class InterstitialAd : public FullScreenAd {
public:
    static void Load(PrimaryAdNetwork& network, const std::string& unitId, const AdRequest& request,
                     AdLoadCallback<InterstitialAd> onLoaded);
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    static void Load(PrimaryAdNetwork& network, const std::string& unitId, const AdRequest& request,
                     AdLoadCallback<RewardedAd> onLoaded);
    // onUserEarnedReward runs before the closed event, and only when the user watched it through.
    virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    static void Load(PrimaryAdNetwork& network, const std::string& unitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> onLoaded);
    virtual void Show() = 0;
};

}  // namespace engine
