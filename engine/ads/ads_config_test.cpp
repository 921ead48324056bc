/*
 * Checks that configuration documents are applied over a given config, that bad ones are refused
 * with an exact message, and that file reading is bounded. The first two tests feed parsed JSON
 * straight to FromJson; the fixture tests write into a temporary directory and go through FromFile
 * or the service. Most error texts are compared word for word, so a changed key list or wording in
 * the reader has to be changed here too. The last test follows a file through AdsService, down to
 * the consent status it reports.
 */
#include "engine/ads/ads_config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    // Covers the top-level keys except `banner`, which is left out for the check on absent keys.
    // The values differ from the defaults, so a key that was accepted but not stored would show
    // below.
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
    // Comparing doubles exactly works here because 0.25 and the whole numbers used have exact
    // binary forms.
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
    // Compares addresses, so For must return the member itself and not a copy or another block
    // with equal values.
    EXPECT_EQ(&config.For(AdFormat::Placement), &config.secondary);
    EXPECT_EQ(&config.For(AdFormat::MediumRectangle), &config.mrec);
}

TEST(AdsConfig, BadDocumentsNameTheKeyAndWhatItExpectsAndChangeNothing) {
    // Each row pairs a document with its full message. The `got` part is the value as the JSON
    // library prints it, which is why 9.3e9 in a document comes back as 9300000000.0. Where a key
    // stands matters too: `showFails` is fine for an interstitial and unknown to a banner.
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
         "\"rewarded.latency\" expects a number of seconds from 0 to 3600 (got -1)"},
        // An hour is the longest wait; far longer ones used to overflow the worker's clock.
        {R"({"interstitial": {"latency": 3600.001}})",
         "\"interstitial.latency\" expects a number of seconds from 0 to 3600 (got 3600.001)"},
        {R"({"banner": {"latency": 9.3e9}})",
         "\"banner.latency\" expects a number of seconds from 0 to 3600 (got 9300000000.0)"},
        {R"({"appOpen": {"fullScreenDuration": 1e300}})",
         "\"appOpen.fullScreenDuration\" expects a number of seconds from 0 to 3600 (got 1e+300)"},
        {R"({"initLatency": "soon"})",
         "\"initLatency\" expects a number of seconds from 0 to 3600 (got \"soon\")"},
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
         "\"consent.latency\" expects a number of seconds from 0 to 3600 (got null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // A fresh config per row keeps one case from hiding another. Both flags checked below
        // default to false, so the last row, which sets them to true ahead of the bad latency,
        // proves that a partly read document is discarded.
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
        // The test's name keeps the directories of different tests apart, and clearing first
        // removes what an interrupted run left behind.
        dir = std::filesystem::temp_directory_path() /
              ("reelcraft_ads_config_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is flushed before
    // FromFile opens the file; a later call replaces the content.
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

    // 3600 is the upper limit itself and must pass.
    Write(R"({"secondary": {"latency": 3600}, "consent": {"latency": 3600}})");
    EXPECT_TRUE(AdsConfig::FromFile(dir / kAdsConfigFileName, config, error)) << error;
    EXPECT_EQ(config.secondary.latency, 3600);
}

// A FIFO would block the open or the read for ever, and a device would be read until memory ran
// out: only a regular file of at most 1 MiB is read.
TEST_F(AdsConfigFile, OnlyASmallRegularFileIsRead) {
    const std::filesystem::path file = dir / kAdsConfigFileName;
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* error;
    };
    // When the assertion in the FIFO row fails, it leaves just that lambda and the loop goes on. A
    // directory can be opened for reading, so it gets past open and is refused by its type, with
    // the same message as the FIFO and the device.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "is not a regular file"},
        {"a directory", [&] { std::filesystem::create_directory(file); }, "is not a regular file"},
        {"a file just over 1 MiB",
         [&] {
             // The text around the filler is 15 bytes: 13 before it and 2 after. With 1048576 - 14
             // filler bytes the file has 1048577 bytes, one over the limit.
             std::ofstream(file) << "{\"comment\": \"" << std::string((1 << 20) - 14, 'x') << "\"}";
         },
         "is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous row made, whatever its type; a link is removed itself, without
        // touching its target.
        std::filesystem::remove_all(file);
        c.make();
        AdsConfig config;
        std::string error;
        EXPECT_FALSE(AdsConfig::FromFile(file, config, error));
        EXPECT_EQ(error, std::string("ads.json: ") + c.error);
    }
    // Exactly 1 MiB still reads.
    std::filesystem::remove_all(file);
    // One filler byte fewer gives 1048561 + 15 = 1048576 bytes, the limit itself. The comment key
    // is skipped, so this document is valid and changes nothing.
    std::ofstream(file) << "{\"comment\": \"" << std::string((1 << 20) - 15, 'x') << "\"}";
    ASSERT_EQ(std::filesystem::file_size(file), 1u << 20);
    AdsConfig config;
    std::string error;
    EXPECT_TRUE(AdsConfig::FromFile(file, config, error)) << error;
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

    // Sets `fill` to true beside the misspelt key, while the service holds false from the previous
    // file. The false expected below therefore shows that the earlier settings stay, neither taken
    // from the bad file nor reset to the default of true.
    Write(R"({"interstitial": {"fill": true, "fil": 1}})");
    EXPECT_FALSE(ads.ConfigureFromDataDir(dir));
    EXPECT_FALSE(ads.config().interstitial.fill);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ads.json: unknown key \"fil\" in \"interstitial\" (keys are: fill, "
                             "loadError, latency, showFails, showError, fullScreenDuration)"));
}

}  // namespace
}  // namespace engine
