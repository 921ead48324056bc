#pragma once
// Keeps one app-open ad of the primary network loaded, shows it when asked and loads the next
// once a shown one closes. It starts the primary network itself and works apart from the ads
// manager. Nothing in the game asks it to show: only a scene binding or a scenario call does,
// and a loaded ad never ages out.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AppOpenAd;
class PrimaryAdNetwork;
}  // namespace engine
struct DeploymentSettings;

class AppOpenAdController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AppOpenAdController>& b);

    // The app-open ad unit of this build.
    std::shared_ptr<DeploymentSettings> Deployment;

    // An ad is held; the network is not asked whether it can still be shown.
    bool IsAdAvailable() const { return appOpenAd != nullptr; }

    void LoadAppOpenAd();
    void ShowAppOpenAd();

    void OnCreate() override;
    void OnStart() override;

private:
    std::string _adUnitId = "test-primary-app-open";
    std::shared_ptr<engine::AppOpenAd> appOpenAd;

    engine::PrimaryAdNetwork& primary();
    void OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad);
};
