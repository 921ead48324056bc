/*
 * Drives the consent service through the frames of a world, by way of ConsentController and by
 * hand. The first test runs a table of device states through GatherConsent; the second makes the
 * calls itself, in the order update, load a form, show it, reset; the third destroys the
 * controller midway. Results arrive through callbacks as the world steps, so the tests run frames
 * before they check them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ads_test_support.h"
#include "engine/ads/consent_controller.h"
#include "engine/ads/consent_form.h"

namespace engine {
namespace {

class AdsConsent : public ads_test::AdsFixture {};

TEST_F(AdsConsent, GatheringCallsBackOnceAndLeavesTheStatusTheDeviceEndsWith) {
    // Builds a row's behaviour from the two settings each row gives; `tweak` changes others, such
    // as an error text, and may be left out.
    auto consent = [](ConsentStatus status, bool formAvailable,
                      std::function<void(ConsentBehaviour&)> tweak = nullptr) {
        ConsentBehaviour behaviour;
        behaviour.status = status;
        behaviour.formAvailable = formAvailable;
        if (tweak) tweak(behaviour);
        return behaviour;
    };
    using S = ConsentStatus;
    // `canRequestBefore` is the answer before gathering starts, from the status the device holds:
    // true for NotRequired and Obtained, false otherwise. `error` is what the callback receives.
    // Two rows end Required with no error, so a missing error does not mean ads may be requested.
    const struct {
        const char* name;
        ConsentBehaviour behaviour;
        bool online;
        bool canRequestBefore;
        std::optional<std::string> error;
        ConsentStatus after;
        bool formShown;
    } cases[] = {
        {"not required", consent(S::NotRequired, false), true, true, std::nullopt, S::NotRequired,
         false},
        {"obtained on an earlier run", consent(S::Obtained, true), true, true, std::nullopt,
         S::Obtained, false},
        {"required, the user agrees", consent(S::Required, true), true, false, std::nullopt,
         S::Obtained, true},
        {"required, the form leaves it required",
         consent(S::Required, true, [](ConsentBehaviour& b) { b.statusAfterForm = S::Required; }),
         true, false, std::nullopt, S::Required, true},
        {"required without a form", consent(S::Required, false), true, false, std::nullopt,
         S::Required, false},
        {"the update fails",
         consent(S::Unknown, true,
                 [](ConsentBehaviour& b) { b.consentError = "Consent server unreachable."; }),
         true, false, "Consent server unreachable.", S::Unknown, false},
        {"offline", consent(S::Required, true), false, false,
         "Network error: the device is offline.", S::Required, false},
        {"the form does not load",
         consent(S::Required, true, [](ConsentBehaviour& b) { b.formError = "Form broke."; }), true,
         false, "Form broke.", S::Required, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each row, so consent gathered in one cannot reach the next.
        World caseWorld;
        AdsService& service = AdsService::Of(caseWorld);
        AdsConfig caseConfig = ads_test::SynchronousConfig();
        caseConfig.consent = c.behaviour;
        // Has to follow the line above, which copies in the default latency of 0.2 seconds.
        caseConfig.consent.latency = 0;
        service.Configure(caseConfig);
        if (!c.online)
            caseWorld.platform().internetReachability = InternetReachability::NotReachable;

        ConsentController controller(service.consent());
        EXPECT_EQ(controller.CanRequestAds(), c.canRequestBefore);
        int calls = 0;
        std::optional<std::string> error;
        controller.GatherConsent([&](std::optional<std::string> e) {
            ++calls;
            error = std::move(e);
        });
        // Runs a fixed number of frames instead of stopping at the callback, so a second call
        // would be counted.
        for (int i = 0; i < 30; ++i) caseWorld.Step();

        EXPECT_EQ(calls, 1);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(service.consent().consentStatus(), c.after);
        // Derived from the final status and not from `error`: the row without a form reports no
        // error, yet ends Required and gives false.
        const bool canRequest =
            c.after == ConsentStatus::Obtained || c.after == ConsentStatus::NotRequired;
        EXPECT_EQ(controller.CanRequestAds(), canRequest);
        int shown = 0;
        // A dismissal in the service's log stands for a form shown; the comparison adds 1 for a
        // matching entry. This catches a form put before a user who had already consented, as in
        // the second row.
        for (const AdsLogEntry& entry : service.log()) shown += entry.action == "formDismissed";
        EXPECT_EQ(shown, c.formShown ? 1 : 0);
    }
}

TEST_F(AdsConsent, TheFormFlowByHandAndAReset) {
    config.consent.status = ConsentStatus::Required;
    config.consent.formAvailable = true;
    Apply();
    ConsentInformation& consent = ads.consent();
    EXPECT_FALSE(consent.IsConsentFormAvailable());  // known only after an update
    EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);

    ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = DebugGeography::Eea;
    parameters.consentDebugSettings.testDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};
    bool updated = false;
    consent.Update(parameters, [&](std::optional<std::string> error) {
        EXPECT_EQ(error, std::nullopt);
        updated = true;
    });
    ASSERT_TRUE(StepUntil([&] { return updated; }));
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);

    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load(consent,
                      [&](std::shared_ptr<ConsentForm> loaded, std::optional<std::string> error) {
                          EXPECT_EQ(error, std::nullopt);
                          form = std::move(loaded);
                      });
    ASSERT_TRUE(StepUntil([&] { return form != nullptr; }));
    int dismissals = 0;
    std::optional<std::string> showError;
    form->Show([&](std::optional<std::string> error) {
        ++dismissals;
        showError = std::move(error);
    });
    ASSERT_TRUE(StepUntil([&] { return dismissals == 1; }));
    EXPECT_EQ(showError, std::nullopt);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);

    // A loaded form can be shown once. The second attempt still calls back, with an error, so a
    // caller waiting for the dismissal is not left hanging.
    form->Show([&](std::optional<std::string> error) {
        ++dismissals;
        showError = std::move(error);
    });
    ASSERT_TRUE(StepUntil([&] { return dismissals == 2; }));
    EXPECT_EQ(showError, "The consent form has already been shown.");

    // Reset drops the Obtained status and the knowledge that a form exists; the next update brings
    // back Required, the configured status.
    consent.Reset();
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_FALSE(consent.IsConsentFormAvailable());
    // Cleared first, or the wait below would be satisfied by the earlier update.
    updated = false;
    consent.Update(parameters, [&](std::optional<std::string>) { updated = true; });
    ASSERT_TRUE(StepUntil([&] { return updated; }));
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);  // asked afresh
}

TEST_F(AdsConsent, AControllerDestroyedBeforeItsCallbackCallsNothing) {
    config.consent.status = ConsentStatus::Required;
    config.consent.formAvailable = true;
    Apply();
    int calls = 0;
    auto controller = std::make_unique<ConsentController>(ads.consent());
    controller->GatherConsent([&](std::optional<std::string>) { ++calls; });
    world.Step();  // the update is in; the form is on its way
    // Destroyed between the two stages of gathering, with its callback not yet called. The frames
    // that follow give the pending form time to arrive.
    controller.reset();
    world.RunFrames(10);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
