// The main menu's privacy panel and rating: the consent form flow the first opening of the
// panel runs, over a table of consent services; what each of the panel's buttons stores; the
// policy page and the store listing opened.
#include <string>

#include "ads/gdpr_script.h"
#include "tests/menu_test_rig.h"

namespace {

using engine::AdFormat;
using engine::ConsentStatus;

constexpr const char* kPanel = "Canvas/PrivacyPanel";
constexpr const char* kButtonSound = "SoundsManager/ButtonSound";

class MenuPrivacyTest : public menu_testing::MenuTest {
protected:
    // The menu straight, as a later run finds it: the notice seen, and the first run's
    // defaults done by the sound manager, which stores no "Privacy".
    void OpenMenu() {
        store().SetInt("Consent", 1);
        store().SetInt("FirstTime", 1);
        ASSERT_NO_FATAL_FAILURE(Load("02_MainMenu"));
        Step();
    }
    void OpenPrivacy() {
        ASSERT_NO_FATAL_FAILURE(Click("Canvas/MenuButtons/PrivacyBtn"));
        ASSERT_TRUE(Shown(kPanel));
        EXPECT_FALSE(Shown("Canvas/MenuButtons"));
    }
    int Consent(const char* action) const {
        int count = 0;
        for (const engine::AdsLogEntry& e : const_cast<MenuPrivacyTest*>(this)->ads().log())
            count += e.format == AdFormat::Consent && e.action == action;
        return count;
    }
    // Error lines from the `from`th log line on.
    int Errors(size_t from) const {
        int count = 0;
        for (size_t i = from; i < log.lines().size(); ++i)
            count += log.lines()[i].level == engine::LogLevel::Error;
        return count;
    }
};

TEST_F(MenuPrivacyTest, TheFormFlowFollowsTheConsentService) {
    struct Case {
        const char* name;
        ConsentStatus status;
        bool formAvailable;
        ConsentStatus statusAfterForm;
        std::string consentError;
        std::string formError;
        int formLoads;  // at least
        int formShows;  // at least
        bool repeats;   // the form keeps coming back
        int errors;
    };
    const ConsentStatus kObtained = ConsentStatus::Obtained;
    for (const Case& c : {
             Case{"required", ConsentStatus::Required, true, kObtained, "", "", 2, 1, false, 0},
             Case{"still required", ConsentStatus::Required, true, ConsentStatus::Required, "", "",
                  4, 3, true, 0},
             Case{"obtained", kObtained, true, kObtained, "", "", 1, 0, false, 0},
             Case{"not required", ConsentStatus::NotRequired, true, kObtained, "", "", 1, 0, false,
                  0},
             Case{"no form", ConsentStatus::Required, false, kObtained, "", "", 0, 0, false, 0},
             Case{"update error", ConsentStatus::Required, true, kObtained, "No consent today.", "",
                  0, 0, false, 1},
             Case{"form error", ConsentStatus::Required, true, kObtained, "", "The form is torn.",
                  1, 0, false, 1},
         }) {
        SCOPED_TRACE(c.name);
        NewRun(true);
        const size_t logFrom = log.lines().size();
        config.consent.status = c.status;
        config.consent.formAvailable = c.formAvailable;
        config.consent.statusAfterForm = c.statusAfterForm;
        config.consent.consentError = c.consentError;
        config.consent.formError = c.formError;
        ApplyAds();
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        EXPECT_EQ(Consent("update"), 0) << "nothing asks before the panel opens";
        ASSERT_NO_FATAL_FAILURE(OpenPrivacy());
        Step();
        EXPECT_EQ(Consent("update"), 1) << "the consent information is requested";
        RunSeconds(0.5f);
        const int loads = Consent("formLoad");
        const int shows = Consent("formShow");
        EXPECT_GE(loads, c.formLoads);
        EXPECT_GE(shows, c.formShows);
        if (!c.repeats) {
            EXPECT_EQ(loads, c.formLoads);
            EXPECT_EQ(shows, c.formShows);
        }
        EXPECT_EQ(Errors(logFrom), c.errors) << Problems();
        for (const std::string& error : {c.consentError, c.formError}) {
            if (!error.empty()) {
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
            }
        }
        RunSeconds(0.5f);
        if (c.repeats) {
            EXPECT_GT(Consent("formShow"), shows) << "shown again after each dismissal";
        } else {
            EXPECT_EQ(Consent("formShow"), shows) << "the flow has ended";
        }
    }
}

TEST_F(MenuPrivacyTest, EachButtonStoresWhatItShould) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_EQ(Stored("Privacy"), 0);

    // Decline: nothing stored, two clicks, the menu back; the exit panel opens again after it.
    ASSERT_NO_FATAL_FAILURE(OpenPrivacy());
    uint64_t clicks = Plays(kButtonSound);
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPanel) + "/DeclineBtn"));
    EXPECT_EQ(Plays(kButtonSound), clicks + 2);
    EXPECT_EQ(Stored("Privacy"), 0);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/MenuButtons"));
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/MenuButtons/ExitBtn"));
    EXPECT_TRUE(Shown("Canvas/ExitPanel"));
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/ExitPanel/NoBtn"));

    // Back: nothing stored, one click.
    ASSERT_NO_FATAL_FAILURE(OpenPrivacy());
    clicks = Plays(kButtonSound);
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPanel) + "/BackBtn"));
    EXPECT_EQ(Plays(kButtonSound), clicks + 1);
    EXPECT_EQ(Stored("Privacy"), 0);

    // Accept stores it.
    ASSERT_NO_FATAL_FAILURE(OpenPrivacy());
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPanel) + "/AcceptBtn"));
    EXPECT_EQ(Stored("Privacy"), 1);
    EXPECT_TRUE(Shown("Canvas/MenuButtons"));

    // Open the page: the policy address, and stored too.
    NewRun(true);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(OpenPrivacy());
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPanel) + "/OpenPageBtn"));
    EXPECT_EQ(world->platform().openedUrls(),
              std::vector<std::string>{"https://reelcraft.example.com/privacy"});
    EXPECT_EQ(Stored("Privacy"), 1);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/MenuButtons"));
}

TEST_F(MenuPrivacyTest, TheNoticeAndRateUsOpenTheirAddresses) {
    world->platform().applicationIdentifier = "com.reel craft/game";
    ASSERT_NO_FATAL_FAILURE(Load("02_MainMenu"));
    Step();
    ASSERT_TRUE(Shown("Canvas/PrivacyNotice"));
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/PrivacyNotice/LearnHowBtn"));
    EXPECT_TRUE(Shown("Canvas/PrivacyNotice")) << "learning how leaves the notice open";
    // Agreeing and declining do the same: close the notice, store nothing.
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/PrivacyNotice/DeclineBtn"));
    EXPECT_FALSE(Shown("Canvas/PrivacyNotice"));
    EXPECT_EQ(Stored("Consent"), 1);
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/MenuButtons/RateUsBtn"));
    EXPECT_EQ(world->platform().openedUrls(),
              (std::vector<std::string>{
                  "https://reelcraft.example.com/privacy",
                  "https://play.example.com/store/apps/details?id=com.reel%20craft%2Fgame"}));
}

}  // namespace
