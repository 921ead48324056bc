/*
 * Implements the primary network on top of the ads simulation. Initialization and the full-screen
 * loads are recorded, wait out their configured latency and then call back; the three loads share
 * one template and differ in ad class and format. Banners are returned at once and load later
 * through their own LoadAd. The network owns a share of the simulation, while its pending
 * callbacks, banners and ads refer to it weakly.
 */
#include "engine/ads/sim_primary_network.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/ads/ads_simulation.h"
#include "engine/ads/sim_banner_view.h"
#include "engine/ads/sim_full_screen_ad.h"

namespace engine {
namespace {

// The outcome is settled at request time, so a later Configure does not change a load in flight.
template <class SimAd, class Ad>
void LoadFullScreen(const std::shared_ptr<AdsSimulation>& sim, AdFormat format,
                    AdLoadCallback<Ad> onLoaded) {
    sim->Record(AdNetwork::Primary, format, "request");
    const AdFormatBehaviour& behaviour = sim->config().For(format);
    std::optional<std::string> error;
    if (!sim->IsOnline()) {
        error = "Network error: the device is offline.";
    } else if (!behaviour.fill) {
        error = behaviour.loadError;
    }
    std::weak_ptr<AdsSimulation> weak = sim;
    // If the simulation has gone before the latency ends, onLoaded is not called at all, neither
    // with an ad nor with an error.
    sim->Deliver(behaviour.latency, [weak, format, error, onLoaded = std::move(onLoaded)] {
        auto sim = weak.lock();
        if (!sim) return;
        if (error) {
            sim->Record(AdNetwork::Primary, format, "failed", *error);
            if (onLoaded) onLoaded(nullptr, error);
            return;
        }
        sim->Record(AdNetwork::Primary, format, "loaded");
        // This is the only strong reference and it goes to the callback: a game that does not
        // store the pointer loses the ad when the callback returns.
        auto ad = std::make_shared<SimAd>(weak);
        if (onLoaded) onLoaded(std::move(ad), std::nullopt);
    });
}

}  // namespace

SimPrimaryNetwork::SimPrimaryNetwork(std::shared_ptr<AdsSimulation> simulation)
    : simulation_(std::move(simulation)) {}

void SimPrimaryNetwork::Initialize(std::function<void(InitializationStatus)> onComplete) {
    simulation_->Record(AdNetwork::Primary, AdFormat::Initialization, "initialize");
    std::weak_ptr<AdsSimulation> weak = simulation_;
    // Connectivity is not consulted here, so initialization reports success even while the
    // simulated device is offline.
    simulation_->Deliver(
        simulation_->config().initLatency, [weak, onComplete = std::move(onComplete)] {
            auto sim = weak.lock();
            if (!sim) return;
            sim->Record(AdNetwork::Primary, AdFormat::Initialization, "initialized");
            if (onComplete) onComplete({true, "simulated primary network"});
        });
}

void SimPrimaryNetwork::RunOnMainThread(std::function<void()> action) {
    simulation_->PostNow(std::move(action));
}

std::shared_ptr<BannerView> SimPrimaryNetwork::CreateBannerView(const std::string& /*unitId*/,
                                                                AdSize size,
                                                                BannerPlacement placement) {
    // The banner must be owned by a shared_ptr, since its LoadAd uses weak_from_this to deliver
    // the outcome.
    auto banner = std::make_shared<SimBannerView>(simulation_, size, placement);
    simulation_->AddBanner(banner);
    return banner;
}

void SimPrimaryNetwork::LoadInterstitialAd(const std::string& /*unitId*/,
                                           const AdRequest& /*request*/,
                                           AdLoadCallback<InterstitialAd> onLoaded) {
    // Only the simulated class is named; the public ad type is deduced from the callback.
    LoadFullScreen<SimInterstitialAd>(simulation_, AdFormat::Interstitial, std::move(onLoaded));
}

void SimPrimaryNetwork::LoadRewardedAd(const std::string& /*unitId*/, const AdRequest& /*request*/,
                                       AdLoadCallback<RewardedAd> onLoaded) {
    LoadFullScreen<SimRewardedAd>(simulation_, AdFormat::Rewarded, std::move(onLoaded));
}

void SimPrimaryNetwork::LoadAppOpenAd(const std::string& /*unitId*/, const AdRequest& /*request*/,
                                      AdLoadCallback<AppOpenAd> onLoaded) {
    LoadFullScreen<SimAppOpenAd>(simulation_, AdFormat::AppOpen, std::move(onLoaded));
}

}  // namespace engine
