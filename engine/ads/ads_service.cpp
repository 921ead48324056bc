/*
 * Ties one shared simulation to the primary network, its consent service and the secondary
 * network, and gives the world a single entry point to them. Requests go through the three
 * interfaces, while the overlay state, the banners and the log are read straight from the
 * simulation. All the ways to configure end in the same Configure, which updates the simulation
 * first and the consent status after it.
 */
#include "engine/ads/ads_service.h"

#include <system_error>
#include <utility>

#include "engine/ads/sim_consent.h"
#include "engine/ads/sim_primary_network.h"
#include "engine/ads/sim_secondary_network.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace engine {

// The simulation must exist before the three services that take it; it is declared first in the
// class, so it is also built first.
AdsService::AdsService(World& world)
    : simulation_(std::make_shared<AdsSimulation>(world)),
      primary_(std::make_shared<SimPrimaryNetwork>(simulation_)),
      consent_(std::make_shared<SimConsentInformation>(simulation_)),
      secondary_(std::make_shared<SimSecondaryNetwork>(simulation_)) {}

// The worker stops before anything it could hand over goes away.
AdsService::~AdsService() {
    simulation_->Stop();
}

AdsService& AdsService::Of(World& world) {
    return world.Service<AdsService>();
}

PrimaryAdNetwork& AdsService::primary() {
    return *primary_;
}
ConsentInformation& AdsService::consent() {
    return *consent_;
}
SecondaryAdNetwork& AdsService::secondary() {
    return *secondary_;
}

void AdsService::Configure(AdsConfig config) {
    simulation_->Configure(std::move(config));
    // Comes second, because the consent status is taken from the configuration the simulation has
    // just received.
    consent_->ApplyConfiguredStatus();
}

bool AdsService::Configure(const nlohmann::json& config, std::string& error) {
    // Parses into a copy, so values the JSON leaves out keep their current setting and a failed
    // parse changes nothing.
    AdsConfig next = simulation_->config();
    if (!AdsConfig::FromJson(config, next, error)) return false;
    Configure(std::move(next));
    return true;
}

bool AdsService::ConfigureFromDataDir(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kAdsConfigFileName;
    std::error_code ec;
    // This overload does not throw; a path that cannot be queried counts as having no file, which
    // is not a failure.
    if (!std::filesystem::exists(file, ec)) return true;
    AdsConfig next = simulation_->config();
    std::string error;
    if (!AdsConfig::FromFile(file, next, error)) {
        LogError(error);
        return false;
    }
    Configure(std::move(next));
    return true;
}

const AdsConfig& AdsService::config() const {
    return simulation_->config();
}

bool AdsService::fullScreenAdShowing() const {
    return simulation_->fullScreenAdShowing();
}
std::optional<FullScreenAdInfo> AdsService::fullScreenAd() const {
    return simulation_->fullScreenAd();
}
void AdsService::CloseFullScreenAd() {
    simulation_->CloseFullScreenAd();
}
void AdsService::ClickFullScreenAd() {
    simulation_->ClickFullScreenAd();
}
std::vector<BannerSnapshot> AdsService::banners() const {
    return simulation_->banners();
}

// Refers to the live list: a later record may move the entries, so do not hold iterators across
// frames.
const std::vector<AdsLogEntry>& AdsService::log() const {
    return simulation_->log().entries();
}

nlohmann::json AdsService::ToJson() const {
    // Stays null in the dump when no ad is up.
    nlohmann::json showing = nullptr;
    if (auto ad = simulation_->fullScreenAd()) {
        showing = {{"network", AdNetworkName(ad->network)},
                   {"format", AdFormatName(ad->format)},
                   {"secondsLeft", ad->secondsLeft}};
    }
    // Made an array up front, so that having no banners gives [] and not null.
    nlohmann::json banners = nlohmann::json::array();
    for (const BannerSnapshot& b : simulation_->banners()) {
        banners.push_back(
            {{"format", AdFormatName(b.format)}, {"loaded", b.loaded}, {"visible", b.visible}});
    }
    return {{"log", simulation_->log().ToJson()},
            {"fullScreenAd", std::move(showing)},
            {"banners", std::move(banners)}};
}

void AdsService::BeginFrame() {
    simulation_->BeginFrame();
}

}  // namespace engine
