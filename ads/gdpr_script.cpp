/*
 * Runs a chain of asynchronous consent steps: update the information, load a form, show it if
 * consent is required, then load again after it is dismissed. Each callback resolves a Ref first,
 * so the chain stops quietly if the component has gone.
 */
#include "ads/gdpr_script.h"

#include "ads/deployment_settings.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/consent_form.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

engine::ConsentInformation& GDPRScript::consent() {
    return engine::AdsService::Of(world()).consent();
}

void GDPRScript::OnStart() {
    engine::ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = engine::DebugGeography::Eea;
    if (Deployment && !Deployment->TestDeviceHashedId.empty())
        parameters.consentDebugSettings.testDeviceHashedIds.push_back(
            Deployment->TestDeviceHashedId);
    parameters.tagForUnderAgeOfConsent = false;
    const engine::Ref<GDPRScript> self(this);
    consent().Update(parameters, [self](std::optional<std::string> error) {
        if (GDPRScript* script = self.Get()) script->OnConsentInfoUpdated(error);
    });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<std::string>& FormError) {
    if (FormError) {
        engine::LogError(*FormError);
        return;
    }
    // When no form is available the chain ends here without a log line.
    if (consent().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    const engine::Ref<GDPRScript> self(this);
    engine::ConsentForm::Load(consent(), [self](std::shared_ptr<engine::ConsentForm> form,
                                                std::optional<std::string> error) {
        if (GDPRScript* script = self.Get()) script->OnLoadConsentForm(std::move(form), error);
    });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> ConsentForm,
                                   const std::optional<std::string>& FormError) {
    // A null form without an error is treated as a failure too, and the fallback text keeps the
    // log line from being empty.
    if (FormError || !ConsentForm) {
        engine::LogError(FormError.value_or("The consent form did not load."));
        return;
    }
    // Stored before the status test, so hasConsentForm is true even when the form is not shown.
    // The member also keeps the form alive while it is on screen.
    _consentForm = std::move(ConsentForm);
    // This test ends the cycle. After a dismissal OnShowForm loads another form; once the status
    // is no longer Required, that form is kept but not shown.
    if (consent().consentStatus() != engine::ConsentStatus::Required) return;
    const engine::Ref<GDPRScript> self(this);
    _consentForm->Show([self](std::optional<std::string> error) {
        if (GDPRScript* script = self.Get()) script->OnShowForm(error);
    });
}

void GDPRScript::OnShowForm(const std::optional<std::string>& FormError) {
    if (FormError) {
        engine::LogError(*FormError);
        return;
    }
    LoadConsentForm();
}

void GDPRScript::Describe(engine::TypeBuilder<GDPRScript>& b) {
    REELCRAFT_FIELD(b, Deployment);
    b.Operation("LoadConsentForm", &GDPRScript::LoadConsentForm);
}
