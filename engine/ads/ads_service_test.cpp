/*
 * Checks the service as a whole: what its dump contains, that runs repeat exactly, how the
 * overlay's controls reach the game, and how configurations are merged. PlayEveryNetwork makes one
 * fixed pass through consent, banner, rewarded and placement ads and returns the dump, which two
 * of the tests examine. Both count on the synchronous configuration, where outcomes fall on
 * predictable frames. Calls made between frames have their effect on the next one, so the tests
 * look before and after a step.
 */
#include "engine/ads/ads_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_test_support.h"
#include "engine/ads/consent_controller.h"

namespace engine {
namespace {

using Json = nlohmann::json;

class AdsServiceTest : public ads_test::AdsFixture {};

// A listener that only needs to exist.
struct QuietListener : SecondaryInitializationListener,
                       SecondaryLoadListener,
                       SecondaryShowListener {
    // Does nothing, since the tests that use this listener judge the run by the dump.
    void OnInitializationComplete() override {}
    void OnInitializationFailed(SecondaryInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, SecondaryLoadError, const std::string&) override {}
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowFailure(const std::string&, SecondaryShowError, const std::string&) override {}
    void OnShowComplete(const std::string&, ShowCompletionState) override {}
};

// One pass through every network, with ids no record may carry. Returns the ads dump.
Json PlayEveryNetwork(World& world, AdsConfig config) {
    AdsService& ads = AdsService::Of(world);
    ads.Configure(config);
    // Declared here with the other locals because callbacks reach them during the frames run
    // below; they must live until the last of those frames.
    QuietListener listener;
    std::shared_ptr<RewardedAd> rewarded;
    ConsentRequestParameters parameters;
    // The ids in this function share the marker SECRET, so one text search over the dump can tell
    // whether any of them was recorded.
    parameters.consentDebugSettings.testDeviceHashedIds = {"SECRETDEVICE0000000000000000FFFF"};
    ConsentController controller(ads.consent(), parameters);
    // Consent comes first, which makes its update the first entry in the log.
    controller.GatherConsent([](std::optional<std::string>) {});
    ads.primary().Initialize([](InitializationStatus) {});
    auto banner =
        ads.primary().CreateBannerView("SECRET-UNIT-banner", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    RewardedAd::Load(ads.primary(), "SECRET-UNIT-rewarded", AdRequest{},
                     [&](std::shared_ptr<RewardedAd> ad, std::optional<std::string>) {
                         // Kept outside the callback, because an ad released before it opens would
                         // not open at all.
                         rewarded = std::move(ad);
                         rewarded->Show([](Reward) {});
                     });
    ads.secondary().Initialize("SECRET-GAME-ID", true, listener);
    // Gives the secondary network time to initialise; a load before that would fail.
    world.RunFrames(5);
    ads.secondary().Load("SECRET-PLACEMENT-video", listener);
    // Only one full-screen ad can be up, so the placement's show has to wait. With a latency of
    // 0.25 s the rewarded ad ends at frame 90, and this runs on to frame 105.
    world.RunFrames(100);  // the rewarded ad has come and gone
    ads.secondary().Show("SECRET-PLACEMENT-video", listener);
    world.RunFrames(100);
    // The banner's handle is still held here, so the banner appears in the dump.
    return ads.ToJson();
}

TEST_F(AdsServiceTest, TheDumpRecordsFormatsFramesAndOutcomesButNeverTheGamesIds) {
    config.consent.status = ConsentStatus::Required;
    config.consent.formAvailable = true;
    // At 60 frames a second, 0.25 s is 15 frames.
    config.rewarded.latency = 0.25;
    const Json dump = PlayEveryNetwork(world, config);
    const std::string text = dump.dump();
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;

    const Json& log = dump["log"];
    // Fatal, so that the entries read below are known to exist.
    ASSERT_GE(log.size(), 20u);
    // The test device's id is recorded only as a count.
    EXPECT_EQ(log[0], (Json{{"frame", 0},
                            {"network", "primary"},
                            {"format", "consent"},
                            {"action", "update"},
                            {"details", "no debug geography, 1 test device(s)"}}));
    // Requested before the first frame, delivered 0.25 s of world time later; shown on loading,
    // opened another 0.25 s later and closed after its second on screen.
    auto frameOf = [&](const char* format, const char* action) {
        // Takes the first match; -1 means there is none and cannot be mistaken for a frame.
        for (const Json& e : log)
            if (e["format"] == format && e["action"] == action) return e["frame"].get<int>();
        return -1;
    };
    EXPECT_EQ(frameOf("rewarded", "request"), 0);
    EXPECT_EQ(frameOf("rewarded", "loaded"), 15);
    EXPECT_EQ(frameOf("rewarded", "opened"), 30);
    // Opened at frame 30, then one second on screen.
    EXPECT_EQ(frameOf("rewarded", "reward"), 30 + 60);
    EXPECT_EQ(frameOf("consent", "formDismissed"), 3);
    // Requested after the first five frames and delivered on the next.
    EXPECT_EQ(frameOf("placement", "loaded"), 6);
    std::vector<std::string> secondary;
    for (const Json& e : log)
        if (e["network"] == "secondary") secondary.push_back(e["action"].get<std::string>());
    // The full sequence for this network, which also shows that nothing was recorded twice.
    EXPECT_EQ(secondary, (std::vector<std::string>{"initialize", "initialized", "request", "loaded",
                                                   "show", "started", "completed"}));
    EXPECT_EQ(dump["banners"],
              Json::parse(R"([{"format":"banner","loaded":true,"visible":true}])"));
    EXPECT_TRUE(dump["fullScreenAd"].is_null());
}

TEST_F(AdsServiceTest, ASynchronousRunRepeatsFrameForFrame) {
    config.consent.status = ConsentStatus::Required;
    config.consent.formAvailable = true;
    // The different latencies spread the outcomes over several frames, so a change in their order
    // or timing would show in the comparison.
    config.banner.latency = 0.1;
    config.rewarded.latency = 0.3;
    config.secondary.latency = 0.05;
    World other;
    // The dumps include frame numbers, so equality covers when things happened as well as what
    // happened.
    EXPECT_EQ(PlayEveryNetwork(world, config), PlayEveryNetwork(other, config));
}

TEST_F(AdsServiceTest, TheOverlayCountsDownAndItsControlsReachTheGameAtTheNextFrame) {
    config.interstitial.fullScreenDuration = 3;
    Apply();
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load(ads.primary(), "unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> loaded, std::optional<std::string>) {
                             ad = std::move(loaded);
                         });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }));
    int clicks = 0, closes = 0;
    ad->OnAdClicked += [&] { ++clicks; };
    ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    ad->Show();
    ASSERT_TRUE(StepUntil([&] { return ads.fullScreenAdShowing(); }));
    world.RunFrames(60);
    // Sixty frames are one second, which leaves 2 of the 3. The tolerance absorbs rounding from
    // adding up frame times.
    EXPECT_NEAR(ads.fullScreenAd()->secondsLeft, 2, 1e-4);
    EXPECT_EQ(ads.ToJson()["fullScreenAd"]["format"], "interstitial");

    ads.ClickFullScreenAd();
    ads.CloseFullScreenAd();
    ads.CloseFullScreenAd();  // a second press changes nothing
    // No frame has run since the presses, so neither handler may have been called yet.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(closes, 0);
    world.Step();
    // One step delivers both, and the two close presses count as one.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.fullScreenAdShowing());
    EXPECT_EQ(ads.log().back().action, "closed");
    // The details tell a close by the user from one at the end of the duration.
    EXPECT_EQ(ads.log().back().details, "closed early");
}

TEST_F(AdsServiceTest, AJsonConfigurationAppliesOverTheCurrentOne) {
    std::string error;
    // Names a single value, so everything else must come from the configuration already in place.
    ASSERT_TRUE(ads.Configure(Json::parse(R"({"consent": {"status": "required"}})"), error));
    EXPECT_TRUE(ads.config().synchronousWorker);  // kept from the fixture's configuration
    EXPECT_EQ(ads.consent().consentStatus(), ConsentStatus::Required);
    // A number where a name is expected: the call is refused and the error names the key, the
    // accepted values and what was found.
    EXPECT_FALSE(ads.Configure(Json::parse(R"({"consent": {"status": 2}})"), error));
    EXPECT_EQ(error,
              "\"consent.status\" expects \"unknown\", \"required\", \"notRequired\" or "
              "\"obtained\" (got 2)");
    // Still the value from the first call, as the refused configuration was not applied.
    EXPECT_EQ(ads.consent().consentStatus(), ConsentStatus::Required);
}

TEST_F(AdsServiceTest, RunOnMainThreadRunsAtTheNextFrame) {
    int ran = 0;
    ads.primary().raiseAdEventsOnMainThread = true;
    ads.primary().RunOnMainThread([&] { ++ran; });
    // Already on the main thread, yet the function is queued and not run on the spot.
    EXPECT_EQ(ran, 0);
    world.Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
