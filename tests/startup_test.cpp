// From the first scene to the main menu: consent, both networks and the one menu load, with a
// fresh store and the simulated networks answering inside the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"
#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() { app::EnsureTypesRegistered(); }

    void Start() {
        world.settings().SetInt("Demo", 1);  // past the first-run demo: the full game starts
        ads.Configure(config);
        ASSERT_TRUE(world.LoadSceneNow("01_Splash"));
        // The first frame's start of the scene chooses the full game: the manager appears.
        world.Step(kDt);
        ASSERT_NE(MobAdsNetwork::instance.Get(), nullptr);
    }
    int Count(engine::AdFormat format, const char* action) const {
        int count = 0;
        for (const engine::AdsLogEntry& e : ads.log())
            count +=
                e.network == engine::AdNetwork::Primary && e.format == format && e.action == action;
        return count;
    }
    // Frames until the menu is the active scene; -1 when it is not within `frames`.
    int FramesToMenu(int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            world.Step(kDt);
            if (world.activeScene().name == "02_MainMenu") return frame;
        }
        return -1;
    }
    std::vector<std::string> StartLines() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines())
            if (line.text.rfind("Start Function", 0) == 0) lines.push_back(line.text);
        return lines;
    }

    engine::CapturingLog log;
    engine::World world;
    engine::AdsService& ads = engine::AdsService::Of(world);
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();
};

TEST_F(StartUpTest, AFreshStartReachesTheMenuOnceWithEveryAdRequested) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The manager starts in the next frame; its menu load waits 1.5 s of real time, 90 frames
    // more.
    EXPECT_EQ(FramesToMenu(200), 91);
    EXPECT_EQ(Count(engine::AdFormat::Initialization, "initialize"), 1);
    const int serial = world.activeScene().serial;
    world.RunSeconds(3.0f, kDt);
    EXPECT_EQ(world.activeScene().serial, serial) << "the consent callback loads nothing more";

    // The manager's initialisation, then one request of each of its formats in order; then the
    // menu's app-open controller, which starts the network on its own.
    std::vector<std::string> order;
    for (const engine::AdsLogEntry& e : ads.log()) {
        if (e.network != engine::AdNetwork::Primary) continue;
        if (e.action == "request" || e.action == "initialize")
            order.push_back(engine::AdFormatName(e.format));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"initialization", "banner", "mrec", "interstitial",
                                               "rewarded", "initialization", "appOpen"}));
    for (const char* key : {"FirstTime", "Music", "Sound", "Vibration"})
        EXPECT_EQ(world.settings().GetInt(key), 1) << key;
    EXPECT_EQ(StartLines(), (std::vector<std::string>{"Start Function   01_Splash",
                                                      "Start Function   02_MainMenu"}));
}

TEST_F(StartUpTest, ConsentSettledEarlierStartsTheNetworksOnce) {
    config.consent.status = engine::ConsentStatus::Obtained;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(FramesToMenu(200), 91);
    EXPECT_EQ(Count(engine::AdFormat::Initialization, "initialize"), 1);
    const int serial = world.activeScene().serial;
    world.RunSeconds(3.0f, kDt);
    EXPECT_EQ(world.activeScene().serial, serial);
    EXPECT_EQ(Count(engine::AdFormat::Banner, "request"), 1);
}

TEST_F(StartUpTest, OfflineWithConsentRequiredTheMenuFollowsTheFailedCallback) {
    config.consent.status = engine::ConsentStatus::Required;
    config.consent.latency = 0.5;
    world.platform().internetReachability = engine::InternetReachability::NotReachable;
    world.settings().SetInt("Consent", 1);
    ASSERT_NO_FATAL_FAILURE(Start());
    // Gathering starts in the next frame and fails after the consent latency, in frame 31; the menu
    // follows 1.5 s (90 frames) after that callback.
    EXPECT_EQ(FramesToMenu(300), 121);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Failed to gather consent with error: Network error: the device is offline."));
    EXPECT_EQ(world.settings().GetInt("Consent"), 0);
    EXPECT_EQ(Count(engine::AdFormat::Initialization, "initialize"), 0);
    EXPECT_FALSE(ads.secondary().IsInitialized());
    MobAdsNetwork* manager = MobAdsNetwork::instance.Get();
    ASSERT_NE(manager, nullptr) << "it survives into the menu";
    int failed = 0;
    manager->ShowRewardedAd([] {}, [&] { ++failed; });
    EXPECT_EQ(failed, 1) << "no network can show a video: answered at once";
}

}  // namespace

namespace {

TEST(StartUpScenario, TheExampleEndsInTheMenuWithTheNetworksUp) {
    app::EnsureTypesRegistered();
    app::ScenarioEnvironment environment;
    environment.contentDir = REELCRAFT_CONTENT_DIR;
    environment.hooks = app::EngineScenarioHooks();
    std::ostringstream out, err;
    const std::filesystem::path example =
        std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() / "docs/examples/start-up.json";
    ASSERT_EQ(app::RunScenarioFile(example, environment, out, err), 0) << err.str();
    const std::string dumps = out.str();
    EXPECT_NE(dumps.find(R"("value":{"buildIndex":1,"name":"02_MainMenu"})"), std::string::npos);
    EXPECT_NE(dumps.find(R"(initialized","value":true})"), std::string::npos) << dumps;
    EXPECT_NE(
        dumps.find(
            R"({"Consent":1,"Demo":1,"FirstTime":1,"Music":1,"NewMapBadge":1,"Sound":1,"Vibration":1})"),
        std::string::npos);
}

}  // namespace
