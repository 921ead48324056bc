#pragma once
// The simulated consent service. The status starts as configured (what the device kept from
// earlier runs); an update reports it, or the configured error; a form shown while consent is
// required leaves the configured status after the form. The form closes by itself after the
// consent latency, as if the user had answered.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/consent_form.h"
#include "engine/ads/consent_information.h"

namespace engine {

class AdsSimulation;

class SimConsentInformation final : public ConsentInformation,
                                    public std::enable_shared_from_this<SimConsentInformation> {
public:
    explicit SimConsentInformation(std::shared_ptr<AdsSimulation> simulation);

    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<std::string> formError)> onUpdated) override;
    ConsentStatus consentStatus() const override { return status_; }
    bool IsConsentFormAvailable() const override;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override;
    void Reset() override;
    void LoadConsentForm(ConsentFormLoadCallback onLoaded) override;

    // Configure: the device now holds the configured status, as if never updated.
    void ApplyConfiguredStatus();
    // The form's answer.
    void OnFormAnswered();

private:
    std::shared_ptr<AdsSimulation> simulation_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
};

class SimConsentForm final : public ConsentForm,
                             public std::enable_shared_from_this<SimConsentForm> {
public:
    SimConsentForm(std::weak_ptr<AdsSimulation> simulation,
                   std::weak_ptr<SimConsentInformation> consent);
    void Show(std::function<void(std::optional<std::string> error)> onDismissed) override;

private:
    std::weak_ptr<AdsSimulation> simulation_;
    std::weak_ptr<SimConsentInformation> consent_;
    bool shown_ = false;
};

}  // namespace engine
