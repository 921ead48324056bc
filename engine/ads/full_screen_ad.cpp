/*
 * Lets game code start a load from the ad type: each static Load passes its arguments to the
 * matching call of the given network, which decides the concrete ad class. The callback is moved
 * along, so the network answers the caller directly and nothing is kept here.
 */
#include "engine/ads/full_screen_ad.h"

#include <utility>

#include "engine/ads/primary_ad_network.h"

namespace engine {

void InterstitialAd::Load(PrimaryAdNetwork& network, const std::string& unitId,
                          const AdRequest& request, AdLoadCallback<InterstitialAd> onLoaded) {
    network.LoadInterstitialAd(unitId, request, std::move(onLoaded));
}

void RewardedAd::Load(PrimaryAdNetwork& network, const std::string& unitId,
                      const AdRequest& request, AdLoadCallback<RewardedAd> onLoaded) {
    network.LoadRewardedAd(unitId, request, std::move(onLoaded));
}

void AppOpenAd::Load(PrimaryAdNetwork& network, const std::string& unitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> onLoaded) {
    network.LoadAppOpenAd(unitId, request, std::move(onLoaded));
}

}  // namespace engine
