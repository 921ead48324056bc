#pragma once
// What the simulated networks share within one world: the configuration, the worker, the log,
// the banners on screen and the one full-screen ad that may be up. Main thread only; the worker
// is the one part that crosses threads. Ads and networks hold it weakly, so an ad the game keeps
// past its world reads as dead instead of dangling.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/ads_config.h"
#include "engine/ads/ads_log.h"
#include "engine/ads/ads_worker.h"

namespace engine {

class SimBannerView;
class World;

// A full-screen ad on its way up: what closes it and what a click does.
struct FullScreenSession {
    AdNetwork network = AdNetwork::Primary;
    AdFormat format = AdFormat::Interstitial;
    double duration = 0;
    std::function<void(bool durationPassed)> close;
    std::function<void()> click;
};

// For the windowed player's overlay: a countdown and a close control.
struct FullScreenAdInfo {
    AdNetwork network = AdNetwork::Primary;
    AdFormat format = AdFormat::Interstitial;
    double duration = 0;
    double secondsLeft = 0;
};

struct BannerSnapshot {
    AdFormat format = AdFormat::Banner;
    AdSize size;
    BannerPlacement placement;
    bool loaded = false;
    bool visible = false;
};

class AdsSimulation : public std::enable_shared_from_this<AdsSimulation> {
public:
    explicit AdsSimulation(World& world);
    AdsSimulation(const AdsSimulation&) = delete;
    AdsSimulation& operator=(const AdsSimulation&) = delete;

    void Configure(AdsConfig config);
    const AdsConfig& config() const { return config_; }

    // Runs `action` on the main thread, through the dispatcher, once `latencySeconds` have
    // passed (real time on the worker thread, world time in synchronous mode).
    void Deliver(double latencySeconds, std::function<void()> action);
    void PostNow(std::function<void()> action);
    void Record(AdNetwork network, AdFormat format, std::string action, std::string details = {});
    const AdsLog& log() const { return log_; }
    bool IsOnline() const;

    // False, with the reason, while another full-screen ad is up. The session closes by itself
    // once `duration` seconds of world time (unscaled) have passed, or early on CloseFullScreenAd.
    bool OpenFullScreen(FullScreenSession session, std::string& whyNot);
    bool fullScreenAdShowing() const { return active_.has_value(); }
    std::optional<FullScreenAdInfo> fullScreenAd() const;
    void CloseFullScreenAd();
    void ClickFullScreenAd();

    void AddBanner(std::weak_ptr<SimBannerView> banner);
    std::vector<BannerSnapshot> banners() const;

    void BeginFrame();
    void Stop() { worker_.Stop(); }

private:
    struct ActiveSession {
        FullScreenSession session;
        double openedAt = 0;
        bool closing = false;
    };
    double Now() const;
    bool DurationPassed() const;
    void PostClose(bool durationPassed);

    World& world_;
    AdsConfig config_;
    AdsWorker worker_;
    AdsLog log_;
    std::optional<ActiveSession> active_;
    std::vector<std::weak_ptr<SimBannerView>> banners_;
};

}  // namespace engine
