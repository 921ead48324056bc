/*
 * Runs the consent flow as a chain of callbacks: update the information, load a form if one is
 * needed, show it. Each stage either hands over to the next or ends the chain through one shared
 * completion, which passes on the first error or nothing.
 */
#include "engine/ads/consent_controller.h"

#include <utility>

#include "engine/ads/consent_form.h"

namespace engine {

ConsentController::ConsentController(ConsentInformation& consent,
                                     ConsentRequestParameters parameters)
    : consent_(consent), parameters_(std::move(parameters)) {}

void ConsentController::GatherConsent(
    std::function<void(std::optional<std::string> error)> onComplete) {
    using Completion = std::function<void(std::optional<std::string>)>;
    // Every step checks the controller is still there, so a destroyed owner hears nothing.
    auto done = std::make_shared<Completion>(
        [alive = std::weak_ptr<const int>(alive_),
         onComplete = std::move(onComplete)](std::optional<std::string> error) {
            if (!alive.expired() && onComplete) onComplete(std::move(error));
        });
    // The later stages capture this pointer instead of the controller, which may be gone when the
    // update answers. The consent service itself must still exist then.
    ConsentInformation* consent = &consent_;
    consent_.Update(parameters_, [consent, done](std::optional<std::string> updateError) {
        if (updateError) return (*done)(std::move(updateError));
        // Required without an available form also ends with no error, so a caller learns from
        // CanRequestAds, not from the missing error, whether ads may be requested.
        if (consent->consentStatus() != ConsentStatus::Required ||
            !consent->IsConsentFormAvailable()) {
            return (*done)(std::nullopt);
        }
        ConsentForm::Load(*consent, [done](std::shared_ptr<ConsentForm> form,
                                           std::optional<std::string> loadError) {
            if (loadError || !form) {
                return (*done)(loadError ? std::move(loadError)
                                         : std::optional<std::string>("No consent form loaded."));
            }
            form->Show(
                [done](std::optional<std::string> showError) { (*done)(std::move(showError)); });
        });
    });
}

}  // namespace engine
