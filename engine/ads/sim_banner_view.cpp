/*
 * Plays a banner's life against the simulation. A load settles its outcome at once and delivers it
 * after the format's latency, when Finish records it and raises the event. Show and Hide only set
 * whether the banner is wanted, so they may be called before a load ends. After Destroy, these
 * calls and any pending outcome do nothing.
 */
#include "engine/ads/sim_banner_view.h"

#include <utility>

#include "engine/ads/ads_simulation.h"

namespace engine {

SimBannerView::SimBannerView(std::weak_ptr<AdsSimulation> simulation, AdSize size,
                             BannerPlacement placement)
    : simulation_(std::move(simulation)),
      size_(size),
      placement_(placement),
      format_(size == AdSize::MediumRectangle() ? AdFormat::MediumRectangle : AdFormat::Banner) {}

void SimBannerView::LoadAd(const AdRequest& /*request*/) {
    auto sim = simulation_.lock();
    if (!sim || destroyed_) return;
    sim->Record(AdNetwork::Primary, format_, "request");
    const AdFormatBehaviour& behaviour = sim->config().For(format_);
    std::optional<std::string> error;
    if (!sim->IsOnline()) {
        error = "Network error: the device is offline.";
    } else if (!behaviour.fill) {
        error = behaviour.loadError;
    }
    // Two quick loads get serials 1 and 2; when the first arrives, loadSerial_ is already 2, so
    // Finish drops it.
    const uint64_t serial = ++loadSerial_;
    sim->Deliver(behaviour.latency, [weak = weak_from_this(), serial, error] {
        if (auto self = weak.lock()) self->Finish(serial, error);
    });
}

void SimBannerView::Finish(uint64_t serial, const std::optional<std::string>& error) {
    auto sim = simulation_.lock();
    if (!sim || destroyed_ || serial != loadSerial_) return;
    // A failure leaves loaded_ alone, so a banner filled by an earlier load stays visible when a
    // reload fails.
    if (error) {
        sim->Record(AdNetwork::Primary, format_, "failed", *error);
        OnBannerAdLoadFailed.Raise(*error);
        return;
    }
    loaded_ = true;
    sim->Record(AdNetwork::Primary, format_, "loaded");
    OnBannerAdLoaded.Raise();
}

void SimBannerView::Show() {
    auto sim = simulation_.lock();
    if (!sim || destroyed_) return;
    wanted_ = true;
    sim->Record(AdNetwork::Primary, format_, "show");
}

void SimBannerView::Hide() {
    auto sim = simulation_.lock();
    if (!sim || destroyed_) return;
    wanted_ = false;
    sim->Record(AdNetwork::Primary, format_, "hide");
}

std::optional<std::string> SimBannerView::Destroy() {
    if (destroyed_) return "The banner view has already been destroyed.";
    destroyed_ = true;
    if (auto sim = simulation_.lock()) sim->Record(AdNetwork::Primary, format_, "destroy");
    return std::nullopt;
}

}  // namespace engine
