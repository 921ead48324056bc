/*
 * Runs one showing of a full-screen ad. Show decides whether to refuse and, after the format's
 * latency, Present opens a session in the simulation or reports the failure. A successful opening
 * raises the opened, impression and paid events in that order; the session's close and click
 * handlers report the rest. The simulation, the owning ad and this object may end at different
 * times, so the delayed steps lock weak pointers and check destroyed_ again before raising events.
 */
#include "engine/ads/sim_full_screen_ad.h"

#include <utility>

#include "engine/ads/ads_simulation.h"

namespace engine {
namespace {

// What one impression earns; the game never reads it, the log shows it.
AdValue PaidValue(AdFormat format) {
    // The amounts end up in valueMicros, in millionths of the currency: 5000 is 0.005 USD.
    switch (format) {
        case AdFormat::Rewarded:
            return {5000, "USD"};
        case AdFormat::AppOpen:
            return {1500, "USD"};
        default:
            return {2000, "USD"};
    }
}

const Reward kReward{"reward", 1};

// `ad` is null when the game released or destroyed it while it was up: the outcome is still
// recorded, but nobody is called.
void RecordClose(AdsSimulation& sim, AdFormat format, FullScreenAd* ad,
                 const std::function<void(Reward)>& onReward, RewardedOutcome outcome,
                 bool durationPassed) {
    const std::string early = durationPassed ? "" : "closed early";
    if (format == AdFormat::Rewarded) {
        // The reward needs both conditions. Completed with the full duration records reward, then
        // closed; Completed but cut short records skipped and closed, both marked closed early,
        // and onReward is not called.
        if (outcome == RewardedOutcome::Completed && durationPassed) {
            sim.Record(AdNetwork::Primary, format, "reward", kReward.type);
            if (ad && onReward) onReward(kReward);
        } else {
            sim.Record(AdNetwork::Primary, format, "skipped", early);
        }
    }
    sim.Record(AdNetwork::Primary, format, "closed", early);
    if (ad) ad->OnAdFullScreenContentClosed.Raise();
}

}  // namespace

SimFullScreenAd::SimFullScreenAd(std::weak_ptr<AdsSimulation> simulation, AdFormat format)
    : simulation_(std::move(simulation)), format_(format) {}

std::string SimFullScreenAd::ResponseInfo() const {
    return std::string("simulated primary network, ") + AdFormatName(format_);
}

void SimFullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto sim = simulation_.lock()) sim->Record(AdNetwork::Primary, format_, "destroy");
}

void SimFullScreenAd::Show(std::weak_ptr<FullScreenAd> owner,
                           std::function<void(Reward)> onReward) {
    auto sim = simulation_.lock();
    if (!sim) return;
    sim->Record(AdNetwork::Primary, format_, "show");
    const AdFormatBehaviour& behaviour = sim->config().For(format_);
    // Copies the settings now, so a configuration change during the latency does not alter this
    // showing.
    ShowPlan plan{std::nullopt, behaviour.fullScreenDuration, behaviour.rewardedOutcome,
                  std::move(onReward)};
    if (destroyed_) {
        plan.refusal = "The ad has been destroyed.";
    } else if (shown_) {
        plan.refusal = "The ad has already been shown.";
    } else if (behaviour.showFails) {
        plan.refusal = behaviour.showError;
    }
    // Set even when the show is refused, so CanShow turns false at once and a configured show
    // failure uses up the ad too.
    shown_ = true;
    // `this` lives inside the owner, so it is only touched while the owner is locked.
    sim->Deliver(behaviour.latency, [this, owner = std::move(owner), weakSim = simulation_,
                                     plan = std::move(plan)]() mutable {
        auto ad = owner.lock();
        auto sim = weakSim.lock();
        // Holding `ad` for the whole call keeps this object alive even if an event handler drops
        // the game's last reference.
        if (ad && sim) Present(*sim, *ad, owner, std::move(plan));
    });
}

void SimFullScreenAd::Present(AdsSimulation& sim, FullScreenAd& ad,
                              std::weak_ptr<FullScreenAd> owner, ShowPlan plan) {
    // Catches a Destroy that came during the latency, after Show had made its checks.
    if (destroyed_) {  // recorded, but a destroyed ad raises nothing
        sim.Record(AdNetwork::Primary, format_, "showFailed", "The ad has been destroyed.");
        return;
    }
    std::optional<std::string> error = plan.refusal;
    if (!error) {
        // The close handler needs the duration's outcome and the reward callback after Present has
        // returned, so the plan moves to shared storage. The refusal was copied out before this
        // move.
        auto shared = std::make_shared<ShowPlan>(std::move(plan));
        FullScreenSession session;
        session.network = AdNetwork::Primary;
        session.format = format_;
        session.duration = shared->duration;
        // `this` is read only while the owner is locked (the && short-circuits).
        session.close = [this, owner, weakSim = simulation_, shared,
                         format = format_](bool durationPassed) {
            auto sim = weakSim.lock();
            if (!sim) return;
            auto ad = owner.lock();
            // Locking is not enough: the game may still hold an ad it has destroyed, and that one
            // must not raise events either.
            const bool alive = ad && !destroyed_;
            RecordClose(*sim, format, alive ? ad.get() : nullptr, shared->onReward, shared->outcome,
                        durationPassed);
        };
        session.click = [this, owner, weakSim = simulation_, format = format_] {
            auto sim = weakSim.lock();
            if (!sim) return;
            sim->Record(AdNetwork::Primary, format, "clicked");
            auto ad = owner.lock();
            if (ad && !destroyed_) ad->OnAdClicked.Raise();
        };
        std::string whyNot;
        // The simulation can still turn the session down; its reason then takes the same failure
        // path as a refusal from Show.
        if (!sim.OpenFullScreen(std::move(session), whyNot)) error = whyNot;
    }
    if (error) {
        sim.Record(AdNetwork::Primary, format_, "showFailed", *error);
        ad.OnAdFullScreenContentFailed.Raise(*error);
        return;
    }
    sim.Record(AdNetwork::Primary, format_, "opened");
    ad.OnAdFullScreenContentOpened.Raise();
    // A handler of the event just raised may have destroyed the ad, so this is checked again
    // before each further event.
    if (destroyed_) return;
    sim.Record(AdNetwork::Primary, format_, "impression");
    ad.OnAdImpressionRecorded.Raise();
    if (destroyed_) return;
    const AdValue value = PaidValue(format_);
    sim.Record(AdNetwork::Primary, format_, "paid",
               std::to_string(value.valueMicros) + " " + value.currencyCode);
    ad.OnAdPaid.Raise(value);
}

}  // namespace engine
