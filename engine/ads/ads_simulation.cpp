/*
 * Carries the simulated networks' outcomes to game code and keeps the single full-screen slot.
 * Outcomes wait in the worker or go straight to the dispatcher, so a callback runs from there and
 * not inside the call that caused it. OpenFullScreen fills active_; BeginFrame or
 * CloseFullScreenAd starts the close, which empties the slot later, from the dispatcher.
 * BeginFrame has to run each frame, since it pumps due synchronous actions and ends sessions whose
 * time is up.
 */
#include "engine/ads/ads_simulation.h"

#include <algorithm>
#include <utility>

#include "engine/ads/sim_banner_view.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-9;
}  // namespace

AdsSimulation::AdsSimulation(World& world) : world_(world), worker_(world.dispatcher()) {
    worker_.SetSynchronous(config_.synchronousWorker);
}

void AdsSimulation::Configure(AdsConfig config) {
    config_ = std::move(config);
    worker_.SetSynchronous(config_.synchronousWorker);
}

void AdsSimulation::Deliver(double latencySeconds, std::function<void()> action) {
    worker_.Post(latencySeconds, std::move(action));
}

void AdsSimulation::PostNow(std::function<void()> action) {
    world_.dispatcher().Post(std::move(action));
}

void AdsSimulation::Record(AdNetwork network, AdFormat format, std::string action,
                           std::string details) {
    log_.Record({world_.time().frameCount, network, format, std::move(action), std::move(details)});
}

bool AdsSimulation::IsOnline() const {
    return world_.platform().IsOnline();
}

double AdsSimulation::Now() const {
    return world_.time().unscaledTime;
}

bool AdsSimulation::DurationPassed() const {
    // The slack keeps rounding in the clock from holding an ad open one frame longer. With
    // duration 1 opened at 5, a reading of 5.9999999995 gives 0.9999999995 + 1e-9, which counts as
    // passed.
    return active_ && Now() - active_->openedAt + kTimeSlack >= active_->session.duration;
}

bool AdsSimulation::OpenFullScreen(FullScreenSession session, std::string& whyNot) {
    if (active_) {
        whyNot = "Another full-screen ad is already showing.";
        return false;
    }
    active_ = ActiveSession{std::move(session), Now(), false};
    return true;
}

std::optional<FullScreenAdInfo> AdsSimulation::fullScreenAd() const {
    if (!active_) return std::nullopt;
    const FullScreenSession& s = active_->session;
    // Clamped because a session stays in the slot past its time until the posted close runs.
    const double left = std::max(0.0, s.duration - (Now() - active_->openedAt));
    return FullScreenAdInfo{s.network, s.format, s.duration, left};
}

void AdsSimulation::CloseFullScreenAd() {
    if (active_ && !active_->closing) PostClose(DurationPassed());
}

void AdsSimulation::ClickFullScreenAd() {
    if (!active_ || active_->closing || !active_->session.click) return;
    PostNow(active_->session.click);
}

// The close reaches game code through the dispatcher like every other outcome.
void AdsSimulation::PostClose(bool durationPassed) {
    // Set before posting, so that a second close request or the next BeginFrame cannot queue
    // another close. Clicks are ignored from here on, yet the slot stays taken until the posted
    // action runs.
    active_->closing = true;
    PostNow([weak = weak_from_this(), durationPassed] {
        auto self = weak.lock();
        if (!self || !self->active_) return;
        // Cleared first: a closed handler may show the next ad straight away.
        FullScreenSession session = std::move(self->active_->session);
        self->active_.reset();
        if (session.close) session.close(durationPassed);
    });
}

void AdsSimulation::AddBanner(std::weak_ptr<SimBannerView> banner) {
    // Expired entries are dropped only here, so banners() has to skip them itself.
    std::erase_if(banners_, [](const std::weak_ptr<SimBannerView>& b) { return b.expired(); });
    banners_.push_back(std::move(banner));
}

std::vector<BannerSnapshot> AdsSimulation::banners() const {
    std::vector<BannerSnapshot> list;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || banner->destroyed()) continue;
        list.push_back({banner->format(), banner->size(), banner->placement(), banner->isLoaded(),
                        banner->isVisible()});
    }
    return list;
}

void AdsSimulation::BeginFrame() {
    worker_.Pump(Now());
    if (active_ && !active_->closing && DurationPassed()) PostClose(true);
}

}  // namespace engine
