/*
 * Presents a shared AdsSimulation through the PrimaryAdNetwork interface. The three loads and
 * Initialize give their results through a callback, while CreateBannerView returns the banner
 * directly, so callers have to be ready for both styles.
 */
#pragma once
// The simulated primary network: start-up, banners and the three full-screen formats, each
// filling or failing as the configuration says.
#include <memory>

#include "engine/ads/primary_ad_network.h"

namespace engine {

class AdsSimulation;

class SimPrimaryNetwork final : public PrimaryAdNetwork {
public:
    explicit SimPrimaryNetwork(std::shared_ptr<AdsSimulation> simulation);

    void Initialize(std::function<void(InitializationStatus)> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 BannerPlacement placement) override;
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> onLoaded) override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> onLoaded) override;

private:
    // Shared ownership keeps the simulation alive for at least as long as this object, and the
    // forward declaration above is enough for such a member.
    std::shared_ptr<AdsSimulation> simulation_;
};

}  // namespace engine
