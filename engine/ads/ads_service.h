#pragma once
// The world's ad networks: the primary network with its consent service and the secondary
// network, all simulated, configured by AdsConfig. Their outcomes arrive after a latency from a
// worker thread (or, synchronous, from this service's BeginFrame) and reach game code only
// through the world's dispatcher, on the main thread. Everything here is main-thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/ads_config.h"
#include "engine/ads/ads_log.h"
#include "engine/ads/ads_simulation.h"
#include "engine/ads/consent_information.h"
#include "engine/ads/primary_ad_network.h"
#include "engine/ads/secondary_ad_network.h"
#include "engine/core/world_service.h"

namespace engine {

class World;
class SimPrimaryNetwork;
class SimConsentInformation;
class SimSecondaryNetwork;

class AdsService final : public WorldService {
public:
    explicit AdsService(World& world);
    ~AdsService() override;
    static AdsService& Of(World& world);

    PrimaryAdNetwork& primary();
    ConsentInformation& consent();
    SecondaryAdNetwork& secondary();

    // Later requests follow the new configuration; those already made keep theirs. The consent
    // status becomes the configured one.
    void Configure(AdsConfig config);
    // Applies a JSON configuration (AdsConfig::FromJson) over the current one.
    bool Configure(const nlohmann::json& config, std::string& error);
    // Applies ads.json from the data directory when there is one; a bad file is logged as an
    // error and changes nothing. False only for a bad file.
    bool ConfigureFromDataDir(const std::filesystem::path& dataDir);
    const AdsConfig& config() const;

    // A full-screen ad is up: the windowed player draws its overlay with a countdown and a close
    // control. Headless, it closes by itself once its duration of unscaled world time has passed.
    bool fullScreenAdShowing() const;
    std::optional<FullScreenAdInfo> fullScreenAd() const;
    // The user closes the ad; closing a rewarded ad before its duration passed skips the reward.
    // Game code hears of it at the next frame.
    void CloseFullScreenAd();
    void ClickFullScreenAd();
    // Banners alive and not destroyed, in creation order.
    std::vector<BannerSnapshot> banners() const;

    const std::vector<AdsLogEntry>& log() const;
    // {"log": [...], "fullScreenAd": null or {"network", "format", "secondsLeft"},
    //  "banners": [{"format", "loaded", "visible"}, ...]}
    nlohmann::json ToJson() const;

    void BeginFrame() override;

private:
    std::shared_ptr<AdsSimulation> simulation_;
    std::shared_ptr<SimPrimaryNetwork> primary_;
    std::shared_ptr<SimConsentInformation> consent_;
    std::shared_ptr<SimSecondaryNetwork> secondary_;
};

}  // namespace engine
