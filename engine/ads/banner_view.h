#pragma once
// A banner or medium-rectangle ad on screen. Created by PrimaryAdNetwork::CreateBannerView; the
// game keeps the shared pointer, and a released view gets no further events. Main thread only.
#include <optional>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"

namespace engine {

class BannerView {
public:
    virtual ~BannerView() = default;

    // A loaded banner shows itself unless Hide was called; a later load supersedes an earlier
    // one still on its way.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The error text when the view cannot be destroyed (it already was).
    virtual std::optional<std::string> Destroy() = 0;

    virtual bool isVisible() const = 0;
    virtual bool isLoaded() const = 0;
    virtual AdSize size() const = 0;
    virtual BannerPlacement placement() const = 0;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<const std::string&> OnBannerAdLoadFailed;  // the error text
};

}  // namespace engine
