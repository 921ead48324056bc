#pragma once
// The simulated banner: a load fills or fails after the format's latency; a loaded banner is
// visible unless hidden.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/banner_view.h"

namespace engine {

class AdsSimulation;

class SimBannerView final : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(std::weak_ptr<AdsSimulation> simulation, AdSize size, BannerPlacement placement);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    std::optional<std::string> Destroy() override;

    bool isVisible() const override { return loaded_ && wanted_ && !destroyed_; }
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    AdSize size() const override { return size_; }
    BannerPlacement placement() const override { return placement_; }

    AdFormat format() const { return format_; }
    bool destroyed() const { return destroyed_; }

private:
    void Finish(uint64_t serial, const std::optional<std::string>& error);

    std::weak_ptr<AdsSimulation> simulation_;
    AdSize size_;
    BannerPlacement placement_;
    AdFormat format_;
    uint64_t loadSerial_ = 0;  // only the latest load's outcome counts
    bool loaded_ = false;
    bool wanted_ = true;  // shown once loaded until Hide
    bool destroyed_ = false;
};

}  // namespace engine
