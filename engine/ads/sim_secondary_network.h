#pragma once
// The simulated secondary network. Placements are known by the ids the game passes; records
// number them in the order they were first asked for ("placement 1"), never naming the ids.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/ads/secondary_ad_network.h"

namespace engine {

class AdsSimulation;

class SimSecondaryNetwork final : public SecondaryAdNetwork,
                                  public std::enable_shared_from_this<SimSecondaryNetwork> {
public:
    explicit SimSecondaryNetwork(std::shared_ptr<AdsSimulation> simulation);

    bool IsInitialized() const override { return initialized_; }
    bool IsSupported() const override;
    void Initialize(const std::string& gameId, bool testMode,
                    SecondaryInitializationListener& listener) override;
    void Load(const std::string& placementId, SecondaryLoadListener& listener) override;
    void Show(const std::string& placementId, SecondaryShowListener& listener) override;

private:
    std::string Label(const std::string& placementId);

    std::shared_ptr<AdsSimulation> simulation_;
    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::map<std::string, int> numbers_;
};

}  // namespace engine
