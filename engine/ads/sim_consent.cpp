/*
 * Simulates the consent flow: update, load a form, show it, read the new status. Each step is
 * recorded, picks its error when called and answers after the configured consent latency. The
 * service holds the simulation strongly, while pending service callbacks hold the service weakly,
 * so releasing it drops their answers. A form refers weakly to both and reports its answer back
 * through OnFormAnswered, which is where the status moves on.
 */
#include "engine/ads/sim_consent.h"

#include <utility>

#include "engine/ads/ads_simulation.h"

namespace engine {
namespace {

void Record(AdsSimulation& sim, std::string action, std::string details = {}) {
    sim.Record(AdNetwork::Primary, AdFormat::Consent, std::move(action), std::move(details));
}

// Names what the request asked for; the test-device ids themselves are the game's settings.
std::string Describe(const ConsentRequestParameters& parameters) {
    std::string text = parameters.consentDebugSettings.debugGeography == DebugGeography::Eea
                           ? "debug geography EEA"
                           : "no debug geography";
    text += ", " + std::to_string(parameters.consentDebugSettings.testDeviceHashedIds.size()) +
            " test device(s)";
    if (parameters.tagForUnderAgeOfConsent) text += ", under age of consent";
    return text;
}

}  // namespace

SimConsentInformation::SimConsentInformation(std::shared_ptr<AdsSimulation> simulation)
    : simulation_(std::move(simulation)) {
    ApplyConfiguredStatus();
}

// Clearing updated_ hides the form and the privacy options again until the next successful Update,
// even if the configured status is already known.
void SimConsentInformation::ApplyConfiguredStatus() {
    status_ = simulation_->config().consent.status;
    updated_ = false;
}

void SimConsentInformation::Update(
    const ConsentRequestParameters& parameters,
    std::function<void(std::optional<std::string> formError)> onUpdated) {
    Record(*simulation_, "update", Describe(parameters));
    const ConsentBehaviour& behaviour = simulation_->config().consent;
    std::optional<std::string> error;
    // Being offline wins over a configured error. The choice is made here, so coming back online
    // during the latency does not rescue this update.
    if (!simulation_->IsOnline()) {
        error = "Network error: the device is offline.";
    } else if (!behaviour.consentError.empty()) {
        error = behaviour.consentError;
    }
    // weak_from_this works only if a shared_ptr owns this object; otherwise the weak pointer is
    // empty and onUpdated is never called.
    simulation_->Deliver(
        behaviour.latency, [weak = weak_from_this(), error, onUpdated = std::move(onUpdated)] {
            auto self = weak.lock();
            if (!self) return;
            if (error) {
                Record(*self->simulation_, "updateFailed", *error);
            } else {
                // After a reset the device asks afresh and gets the configured answer again.
                if (self->status_ == ConsentStatus::Unknown)
                    self->status_ = self->simulation_->config().consent.status;
                // Set only on success: if the first update fails, no form is available and the
                // privacy options stay Unknown. A later failure does not clear it.
                self->updated_ = true;
                Record(*self->simulation_, "updated", ConsentStatusName(self->status_));
            }
            if (onUpdated) onUpdated(error);
        });
}

bool SimConsentInformation::IsConsentFormAvailable() const {
    return updated_ && simulation_->config().consent.formAvailable;
}

PrivacyOptionsRequirementStatus SimConsentInformation::privacyOptionsRequirementStatus() const {
    if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
    // Obtained counts as well as Required, so the privacy options stay required after the user has
    // answered the form.
    const bool applies = status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained;
    return applies ? PrivacyOptionsRequirementStatus::Required
                   : PrivacyOptionsRequirementStatus::NotRequired;
}

void SimConsentInformation::Reset() {
    Record(*simulation_, "reset");
    // Unknown is what makes the next successful Update read the configured status again; any other
    // status is kept by updates.
    status_ = ConsentStatus::Unknown;
    updated_ = false;
}

void SimConsentInformation::LoadConsentForm(ConsentFormLoadCallback onLoaded) {
    Record(*simulation_, "formLoad");
    const ConsentBehaviour& behaviour = simulation_->config().consent;
    std::optional<std::string> error;
    // Tests the configured availability and not IsConsentFormAvailable, so a load does not depend
    // on an earlier Update.
    if (!behaviour.formAvailable) {
        error = "No consent form is available.";
    } else if (!behaviour.formError.empty()) {
        error = behaviour.formError;
    }
    simulation_->Deliver(behaviour.latency,
                         [weak = weak_from_this(), error, onLoaded = std::move(onLoaded)] {
                             auto self = weak.lock();
                             if (!self) return;
                             if (error) {
                                 Record(*self->simulation_, "formFailed", *error);
                                 if (onLoaded) onLoaded(nullptr, error);
                                 return;
                             }
                             Record(*self->simulation_, "formLoaded");
                             // The form gets weak references only, so a form the game keeps does
                             // not hold the service or the simulation alive.
                             auto form = std::make_shared<SimConsentForm>(self->simulation_, weak);
                             if (onLoaded) onLoaded(std::move(form), std::nullopt);
                         });
}

void SimConsentInformation::OnFormAnswered() {
    // With statusAfterForm set to Obtained, Required becomes Obtained here. A form shown under
    // another status changes nothing but is still recorded as dismissed.
    if (status_ == ConsentStatus::Required) status_ = simulation_->config().consent.statusAfterForm;
    Record(*simulation_, "formDismissed", ConsentStatusName(status_));
}

SimConsentForm::SimConsentForm(std::weak_ptr<AdsSimulation> simulation,
                               std::weak_ptr<SimConsentInformation> consent)
    : simulation_(std::move(simulation)), consent_(std::move(consent)) {}

void SimConsentForm::Show(std::function<void(std::optional<std::string> error)> onDismissed) {
    auto sim = simulation_.lock();
    if (!sim) return;
    Record(*sim, "formShow");
    std::optional<std::string> error;
    // Checked and set at the call, not on delivery, so a second Show is refused even while the
    // first form is still up. Its error arrives after the same latency.
    if (shown_) error = "The consent form has already been shown.";
    shown_ = true;
    // The form on screen keeps itself alive until it is answered, as a real one would.
    sim->Deliver(sim->config().consent.latency,
                 [self = shared_from_this(), error, onDismissed = std::move(onDismissed)] {
                     // If the simulation or the service has gone by now, onDismissed is not
                     // called, so callers must not rely on it for their own cleanup.
                     auto sim = self->simulation_.lock();
                     auto consent = self->consent_.lock();
                     if (!sim || !consent) return;
                     if (error) {
                         Record(*sim, "formFailed", *error);
                     } else {
                         // The status is updated before onDismissed runs, so the callback already
                         // reads the new one.
                         consent->OnFormAnswered();
                     }
                     if (onDismissed) onDismissed(error);
                 });
}

}  // namespace engine
