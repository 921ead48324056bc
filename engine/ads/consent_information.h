#pragma once
// The consent service: what the user has agreed to and whether a form can ask them. Callbacks
// arrive on the main thread, through the world's dispatcher. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/consent_types.h"

namespace engine {

class ConsentForm;

using ConsentFormLoadCallback = std::function<void(
    std::shared_ptr<ConsentForm> form /*null on failure*/, std::optional<std::string> error)>;

class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;

    // Refreshes the status; onUpdated gets the form error text, or nothing on success.
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<std::string> formError)> onUpdated) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
    // Forgets what the user agreed to; the status reads Unknown until the next update.
    virtual void Reset() = 0;
    // Reached through ConsentForm::Load.
    virtual void LoadConsentForm(ConsentFormLoadCallback onLoaded) = 0;

    bool CanRequestAds() const {
        const ConsentStatus status = consentStatus();
        return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
    }
};

}  // namespace engine
