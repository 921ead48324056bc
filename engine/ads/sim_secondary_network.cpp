/*
 * Plays a secondary ad network by reading from a shared AdsSimulation what should happen and
 * reporting it to listeners. Initialize, Load and Show follow one pattern: record the request,
 * settle success or failure, then hand Deliver a callback that records the result and calls the
 * listener. A successful Initialize must be delivered before Load can succeed, and a successful
 * Load before Show can. Show then opens a full-screen session whose close callback reports the
 * final result.
 */
#include "engine/ads/sim_secondary_network.h"

#include <optional>
#include <utility>

#include "engine/ads/ads_simulation.h"

namespace engine {
namespace {

// The reason a call fails, carried by value into its delayed callback; an empty optional means
// success. It is an aggregate, so the inner braces below build the failure and the outer ones the
// optional.
template <class Error>
struct Failure {
    Error error;
    std::string message;
};

void Record(AdsSimulation& sim, AdFormat format, std::string action, std::string details = {}) {
    sim.Record(AdNetwork::Secondary, format, std::move(action), std::move(details));
}

std::string WithMessage(const std::string& label, const std::string& message) {
    return message.empty() ? label : label + ": " + message;
}

}  // namespace

SimSecondaryNetwork::SimSecondaryNetwork(std::shared_ptr<AdsSimulation> simulation)
    : simulation_(std::move(simulation)) {}

bool SimSecondaryNetwork::IsSupported() const {
    return simulation_->config().secondary.supported;
}

// The size is read before the insertion, so the first id gets 0 + 1 = 1 and the next new one 2.
// For a known id try_emplace returns the stored entry unchanged. Entries must stay in the map, or
// numbers would repeat.
std::string SimSecondaryNetwork::Label(const std::string& placementId) {
    auto it = numbers_.try_emplace(placementId, static_cast<int>(numbers_.size()) + 1).first;
    return "placement " + std::to_string(it->second);
}

// Every listener call checks the listener's lifetime token on the main thread, where listeners
// are destroyed too, so a listener is either alive for the whole call or not called at all.
void SimSecondaryNetwork::Initialize(const std::string& /*gameId*/, bool testMode,
                                     SecondaryInitializationListener& listener) {
    Record(*simulation_, AdFormat::Initialization, "initialize", testMode ? "test mode" : "");
    const SecondaryBehaviour& behaviour = simulation_->config().secondary;
    std::optional<Failure<SecondaryInitializationError>> failure;
    if (!behaviour.supported) {
        failure = {{SecondaryInitializationError::NotSupported,
                    "The secondary network is not supported on this device."}};
    } else if (!behaviour.initialised) {
        failure = {{SecondaryInitializationError::InternalError, behaviour.initError}};
    }
    // The callback holds the network weakly, so a pending delivery does not keep it alive; once
    // the network is gone nothing is recorded or called. The listener is a raw pointer, usable
    // only after the lifetime check.
    simulation_->Deliver(behaviour.latency, [weak = weak_from_this(), failure,
                                             lifetime = listener.lifetime(), target = &listener] {
        auto self = weak.lock();
        if (!self) return;
        if (failure) {
            Record(*self->simulation_, AdFormat::Initialization, "initFailed", failure->message);
        } else {
            // Set at delivery, even if the listener has gone, so a Load made during the latency
            // still fails as not initialised.
            self->initialized_ = true;
            Record(*self->simulation_, AdFormat::Initialization, "initialized");
        }
        if (lifetime.expired()) return;
        if (failure) {
            target->OnInitializationFailed(failure->error, failure->message);
        } else {
            target->OnInitializationComplete();
        }
    });
}

void SimSecondaryNetwork::Load(const std::string& placementId, SecondaryLoadListener& listener) {
    const std::string label = Label(placementId);
    Record(*simulation_, AdFormat::Placement, "request", label);
    const SecondaryBehaviour& behaviour = simulation_->config().secondary;
    std::optional<Failure<SecondaryLoadError>> failure;
    // Settled at the time of the request: going offline during the latency does not change the
    // result.
    if (!initialized_) {
        failure = {
            {SecondaryLoadError::NotInitialized, "The secondary network is not initialised."}};
    } else if (!simulation_->IsOnline()) {
        failure = {{SecondaryLoadError::NoConnection, "Network error: the device is offline."}};
    } else if (!behaviour.fill) {
        failure = {{SecondaryLoadError::NoFill, behaviour.loadError}};
    }
    simulation_->Deliver(behaviour.latency, [weak = weak_from_this(), placementId, label, failure,
                                             lifetime = listener.lifetime(), target = &listener] {
        auto self = weak.lock();
        if (!self) return;
        if (failure) {
            Record(*self->simulation_, AdFormat::Placement, "failed",
                   WithMessage(label, failure->message));
        } else {
            // A set, so loading the same placement twice before a show still allows one show.
            self->loaded_.insert(placementId);
            Record(*self->simulation_, AdFormat::Placement, "loaded", label);
        }
        if (lifetime.expired()) return;
        if (failure) {
            target->OnAdFailedToLoad(placementId, failure->error, failure->message);
        } else {
            target->OnAdLoaded(placementId);
        }
    });
}

void SimSecondaryNetwork::Show(const std::string& placementId, SecondaryShowListener& listener) {
    const std::string label = Label(placementId);
    Record(*simulation_, AdFormat::Placement, "show", label);
    const SecondaryBehaviour& behaviour = simulation_->config().secondary;
    std::optional<Failure<SecondaryShowError>> failure;
    if (!initialized_) {
        failure = {
            {SecondaryShowError::NotInitialized, "The secondary network is not initialised."}};
    } else if (!loaded_.count(placementId)) {
        failure = {{SecondaryShowError::NotReady, "The placement is not loaded."}};
    } else if (behaviour.showFails) {
        failure = {{SecondaryShowError::VideoPlayerError, behaviour.showError}};
    }
    // Spent even when the show is going to fail, so after a configured show error the placement
    // must be loaded again. The check above has to come first, as it needs the entry.
    loaded_.erase(placementId);  // one show per load
    const double duration = behaviour.fullScreenDuration;
    const RewardedOutcome outcome = behaviour.rewardedOutcome;
    simulation_->Deliver(behaviour.latency, [weak = weak_from_this(), placementId, label, failure,
                                             duration, outcome, lifetime = listener.lifetime(),
                                             target = &listener]() mutable {
        auto self = weak.lock();
        if (!self) return;
        AdsSimulation& sim = *self->simulation_;
        if (!failure) {
            FullScreenSession session;
            session.network = AdNetwork::Secondary;
            session.format = AdFormat::Placement;
            session.duration = duration;
            // Holds the simulation weakly, since the session is handed to that same simulation and
            // could otherwise keep it alive. The network is not needed here, so the result is
            // still reported after the network has gone.
            session.close = [weakSim = std::weak_ptr<AdsSimulation>(self->simulation_), placementId,
                             label, outcome, lifetime, target](bool durationPassed) {
                auto sim = weakSim.lock();
                if (!sim) return;
                // Both must hold: a Completed outcome closed before its duration counts as
                // skipped, recorded as "placement 1: closed early", and another outcome is skipped
                // even after the full duration.
                const bool completed = outcome == RewardedOutcome::Completed && durationPassed;
                Record(*sim, AdFormat::Placement, completed ? "completed" : "skipped",
                       durationPassed ? label : label + ": closed early");
                if (lifetime.expired()) return;
                target->OnShowComplete(placementId, completed ? ShowCompletionState::Completed
                                                              : ShowCompletionState::Skipped);
            };
            session.click = [weakSim = std::weak_ptr<AdsSimulation>(self->simulation_), placementId,
                             label, lifetime, target] {
                auto sim = weakSim.lock();
                if (!sim) return;
                Record(*sim, AdFormat::Placement, "clicked", label);
                if (!lifetime.expired()) target->OnShowClick(placementId);
            };
            std::string whyNot;
            // A refusal turns the planned success into a failure, which is why the lambda is
            // mutable. Whatever the reason, it is reported as AlreadyShowing with the simulation's
            // text.
            if (!sim.OpenFullScreen(std::move(session), whyNot))
                failure = {{SecondaryShowError::AlreadyShowing, whyNot}};
        }
        if (failure) {
            Record(sim, AdFormat::Placement, "showFailed", WithMessage(label, failure->message));
            if (!lifetime.expired())
                target->OnShowFailure(placementId, failure->error, failure->message);
            return;
        }
        Record(sim, AdFormat::Placement, "started", label);
        if (!lifetime.expired()) target->OnShowStart(placementId);
    });
}

}  // namespace engine
