#include "engine/ads/ads_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(AdsConfig, EveryKeyAppliesOverTheGivenConfigAndAbsentKeysKeepTheirValues) {
    AdsConfig config;
    config.banner.latency = 3;  // not in the document: must survive
    const Json document = Json::parse(R"({
        "comment": "a designer's note",
        "synchronousWorker": true, "initLatency": 0,
        "mrec": {"fill": false, "loadError": "No mrec.", "latency": 0.25},
        "interstitial": {"showFails": true, "showError": "Player broke.", "fullScreenDuration": 2},
        "rewarded": {"rewardedOutcome": "skipped", "fullScreenDuration": 0},
        "appOpen": {"fill": false},
        "secondary": {"initialised": false, "supported": false, "initError": "Bad id.",
                      "rewardedOutcome": "skipped", "latency": 1},
        "consent": {"status": "required", "consentError": "Offline.", "formAvailable": true,
                    "formError": "No form.", "statusAfterForm": "required", "latency": 0}
    })");
    std::string error;
    ASSERT_TRUE(AdsConfig::FromJson(document, config, error)) << error;

    EXPECT_TRUE(config.synchronousWorker);
    EXPECT_EQ(config.initLatency, 0);
    EXPECT_EQ(config.banner.latency, 3);
    EXPECT_TRUE(config.banner.fill);
    EXPECT_FALSE(config.mrec.fill);
    EXPECT_EQ(config.mrec.loadError, "No mrec.");
    EXPECT_EQ(config.mrec.latency, 0.25);
    EXPECT_TRUE(config.interstitial.showFails);
    EXPECT_EQ(config.interstitial.showError, "Player broke.");
    EXPECT_EQ(config.interstitial.fullScreenDuration, 2);
    EXPECT_EQ(config.rewarded.rewardedOutcome, RewardedOutcome::Skipped);
    EXPECT_EQ(config.rewarded.fullScreenDuration, 0);
    EXPECT_FALSE(config.appOpen.fill);
    EXPECT_FALSE(config.secondary.initialised);
    EXPECT_FALSE(config.secondary.supported);
    EXPECT_EQ(config.secondary.initError, "Bad id.");
    EXPECT_EQ(config.secondary.rewardedOutcome, RewardedOutcome::Skipped);
    EXPECT_EQ(config.secondary.latency, 1);
    EXPECT_EQ(config.consent.status, ConsentStatus::Required);
    EXPECT_EQ(config.consent.consentError, "Offline.");
    EXPECT_TRUE(config.consent.formAvailable);
    EXPECT_EQ(config.consent.formError, "No form.");
    EXPECT_EQ(config.consent.statusAfterForm, ConsentStatus::Required);
    EXPECT_EQ(&config.For(AdFormat::Placement), &config.secondary);
    EXPECT_EQ(&config.For(AdFormat::MediumRectangle), &config.mrec);
}

TEST(AdsConfig, BadDocumentsNameTheKeyAndWhatItExpectsAndChangeNothing) {
    const struct {
        const char* document;
        const char* error;
    } cases[] = {
        {R"([])", "the ads configuration expects an object (got [])"},
        {R"({"bannr": {}})",
         "unknown key \"bannr\" (keys are: synchronousWorker, initLatency, banner, mrec, "
         "interstitial, rewarded, appOpen, secondary, consent)"},
        {R"({"banner": {"showFails": true}})",
         "unknown key \"showFails\" in \"banner\" (keys are: fill, loadError, latency)"},
        {R"({"interstitial": {"rewardedOutcome": "skipped"}})",
         "unknown key \"rewardedOutcome\" in \"interstitial\" (keys are: fill, loadError, latency, "
         "showFails, showError, fullScreenDuration)"},
        {R"({"banner": true})", "\"banner\" expects an object (got true)"},
        {R"({"banner": {"fill": "yes"}})", "\"banner.fill\" expects true or false (got \"yes\")"},
        {R"({"rewarded": {"latency": -1}})",
         "\"rewarded.latency\" expects a number of seconds, 0 or more (got -1)"},
        {R"({"initLatency": "soon"})",
         "\"initLatency\" expects a number of seconds, 0 or more (got \"soon\")"},
        {R"({"appOpen": {"loadError": 404}})", "\"appOpen.loadError\" expects a text (got 404)"},
        {R"({"rewarded": {"rewardedOutcome": "done"}})",
         "\"rewarded.rewardedOutcome\" expects \"completed\" or \"skipped\" (got \"done\")"},
        {R"({"consent": {"status": "granted"}})",
         "\"consent.status\" expects \"unknown\", \"required\", \"notRequired\" or \"obtained\" "
         "(got \"granted\")"},
        {R"({"secondary": {"supported": 1}})",
         "\"secondary.supported\" expects true or false (got 1)"},
        // A bad key after good ones still leaves the config as it was.
        {R"({"synchronousWorker": true, "consent": {"formAvailable": true, "latency": null}})",
         "\"consent.latency\" expects a number of seconds, 0 or more (got null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        AdsConfig config;
        std::string error;
        EXPECT_FALSE(AdsConfig::FromJson(Json::parse(c.document), config, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(config.synchronousWorker);
        EXPECT_FALSE(config.consent.formAvailable);
    }
}

class AdsConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("reelcraft_ads_config_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(dir / kAdsConfigFileName) << text; }

    std::filesystem::path dir;
};

TEST_F(AdsConfigFile, FileErrorsStartWithTheFileName) {
    AdsConfig config;
    std::string error;
    EXPECT_FALSE(AdsConfig::FromFile(dir / kAdsConfigFileName, config, error));
    EXPECT_EQ(error, "ads.json: cannot be read");

    Write("{\n  \"banner\": {\"fill\": false,}\n}");
    EXPECT_FALSE(AdsConfig::FromFile(dir / kAdsConfigFileName, config, error));
    EXPECT_EQ(error.rfind("ads.json: not valid JSON at line 2", 0), 0u) << error;

    Write(R"({"mrec": {"fill": 0}})");
    EXPECT_FALSE(AdsConfig::FromFile(dir / kAdsConfigFileName, config, error));
    EXPECT_EQ(error, "ads.json: \"mrec.fill\" expects true or false (got 0)");
}

TEST_F(AdsConfigFile, TheDataDirectoryFileConfiguresTheServiceAndABadOneIsLogged) {
    CapturingLog log;
    World world;
    AdsService& ads = AdsService::Of(world);
    EXPECT_TRUE(ads.ConfigureFromDataDir(dir));  // no file: defaults stay
    EXPECT_TRUE(ads.config().interstitial.fill);

    Write(R"({"interstitial": {"fill": false}, "consent": {"status": "required"}})");
    EXPECT_TRUE(ads.ConfigureFromDataDir(dir));
    EXPECT_FALSE(ads.config().interstitial.fill);
    EXPECT_EQ(ads.consent().consentStatus(), ConsentStatus::Required);

    Write(R"({"interstitial": {"fill": true, "fil": 1}})");
    EXPECT_FALSE(ads.ConfigureFromDataDir(dir));
    EXPECT_FALSE(ads.config().interstitial.fill);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ads.json: unknown key \"fil\" in \"interstitial\" (keys are: fill, "
                             "loadError, latency, showFails, showError, fullScreenDuration)"));
}

}  // namespace
}  // namespace engine
