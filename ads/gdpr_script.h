#pragma once
// Runs the consent service's form flow on its own: refreshes the consent information with fixed
// debug settings, loads the form when one is available, shows it while consent is required and
// loads it again after every dismissal. Every error ends the flow with one error line. It calls
// nothing else in the game and nothing calls it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class ConsentForm;
class ConsentInformation;
}  // namespace engine
struct DeploymentSettings;

class GDPRScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<GDPRScript>& b);

    // The test device's hashed id.
    std::shared_ptr<DeploymentSettings> Deployment;

    void OnStart() override;

    void OnConsentInfoUpdated(const std::optional<std::string>& FormError);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> ConsentForm,
                           const std::optional<std::string>& FormError);
    void OnShowForm(const std::optional<std::string>& FormError);

    bool hasConsentForm() const { return _consentForm != nullptr; }

private:
    std::shared_ptr<engine::ConsentForm> _consentForm;

    engine::ConsentInformation& consent();
};
