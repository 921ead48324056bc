// The ads manager over the simulated networks, built in code with its consent settled: banners,
// interstitial fallbacks and the one answer every rewarded request gets.
#include "ads/mob_ads_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"

namespace {

using engine::AdFormat;

// Fixture for one manager in one world. A test edits `config` first, then calls Start, because
// Start hands the settings to the ads service before it creates the manager. After that the test
// drives frames and reads the service's log, its banner list and the two answer counters.
class MobAdsNetworkTest : public ::testing::Test {
protected:
    MobAdsNetworkTest() { app::EnsureTypesRegistered(); }

    // The manager, started and given `frames` frames to initialise and load.
    void Start(int frames = 3) {
        // The settings go in before the manager exists, so its first load already meets the
        // latencies and fills the test chose.
        ads.Configure(config);
        engine::Object* object = world.CreateObject("Ads");
        manager = object->AddComponent<MobAdsNetwork>();
        // No menu scene in this world: the manager's own menu load is refused, which is fine.
        world.Step();
        // These frames come on top of the step above: the default of 3 gives four steps in all.
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // Counts the log entries that match format, action and network together. The comparison is a
    // bool, so each entry adds 0 or 1.
    int Count(AdFormat format, const char* action, engine::AdNetwork network) const {
        int count = 0;
        for (const engine::AdsLogEntry& e : ads.log())
            count += e.format == format && e.action == action && e.network == network;
        return count;
    }
    // Asks for a video and lets the networks answer; counts the answers.
    void Request() {
        // Both actions only count, so a test can tell a missing answer (sum 0) from a doubled one
        // (sum 2).
        manager->ShowRewardedAd([this] { ++rewarded; }, [this] { ++failed; });
    }
    void RunSeconds(float seconds) { world.RunSeconds(seconds); }

    // Member order matters: the log is built before the world and destroyed after it, and `ads` is
    // a reference taken from the world, so the world must stand above it.
    engine::CapturingLog log;
    engine::World world;
    engine::AdsService& ads = engine::AdsService::Of(world);
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();
    // Null until Start runs.
    MobAdsNetwork* manager = nullptr;
    int rewarded = 0;
    int failed = 0;
};

// Initialisation and every primary format must each appear once in the log after start-up, and a
// repeated InitializeAds must not add to them.
TEST_F(MobAdsNetworkTest, InitialisesOnceAndKeepsOneOfEachPrimaryAdReady) {
    Start();
    EXPECT_TRUE(manager->initialized);
    EXPECT_EQ(Count(AdFormat::Initialization, "initialize", engine::AdNetwork::Primary), 1);
    EXPECT_EQ(Count(AdFormat::Initialization, "initialize", engine::AdNetwork::Secondary), 1);
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(Count(format, "request", engine::AdNetwork::Primary), 1)
            << engine::AdFormatName(format);
    manager->InitializeAds();  // a second start changes nothing
    world.Step();
    EXPECT_EQ(Count(AdFormat::Initialization, "initialize", engine::AdNetwork::Primary), 1);
    // No log line names an id.
    for (const engine::LogLine& line : log.lines())
        for (const char* id : {"test-primary", "test-secondary", "Rewarded_Android"})
            EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
}

TEST_F(MobAdsNetworkTest, ABannerHiddenBeforeItLoadsStaysHidden) {
    // Half a second of latency keeps the banner unloaded through Start's few frames, which leaves
    // time to hide it first.
    config.banner.latency = 0.5;
    Start(3);
    // The manager creates two banners, the ordinary one and the custom one; index 0 is the one
    // that HideBanner and ShowBanner act on.
    ASSERT_EQ(ads.banners().size(), 2u);
    ASSERT_FALSE(ads.banners()[0].loaded);
    manager->HideBanner();
    // One second outlasts the 0.5 s latency, so the load completes while the banner is hidden, and
    // completion must not make it visible.
    RunSeconds(1.0f);
    ASSERT_TRUE(ads.banners()[0].loaded);
    EXPECT_FALSE(ads.banners()[0].visible);
    manager->ShowBanner();
    EXPECT_TRUE(ads.banners()[0].visible);
}

TEST_F(MobAdsNetworkTest, InterstitialsFallBackToTheSecondaryNetwork) {
    // Without fill the primary request is logged but yields no ad, so the show has to go to the
    // secondary network.
    config.interstitial.fill = false;
    Start();
    manager->ShowInterstitial();
    world.Step();
    EXPECT_EQ(Count(AdFormat::Placement, "show", engine::AdNetwork::Secondary), 1);
    // One request comes from start-up and the second from the failed attempt to show, which asks
    // for a fresh ad.
    EXPECT_EQ(Count(AdFormat::Interstitial, "request", engine::AdNetwork::Primary), 2);
}

TEST_F(MobAdsNetworkTest, WithoutTheSecondaryAnInterstitialOnlyStartsTwoLoads) {
    config.interstitial.fill = false;
    config.secondary.initialised = false;
    Start();
    // Taken as a baseline because start-up may already have logged secondary loads; only the one
    // added by ShowInterstitial matters below.
    const int secondaryLoads = Count(AdFormat::Placement, "request", engine::AdNetwork::Secondary);
    manager->ShowInterstitial();
    world.Step();
    EXPECT_EQ(Count(AdFormat::Placement, "show", engine::AdNetwork::Secondary), 0);
    EXPECT_EQ(Count(AdFormat::Placement, "request", engine::AdNetwork::Secondary),
              secondaryLoads + 1);
    EXPECT_EQ(Count(AdFormat::Interstitial, "request", engine::AdNetwork::Primary), 2);
    EXPECT_FALSE(ads.fullScreenAdShowing());
}

// Every rewarded request gets one answer; only a video watched through rewards.
TEST_F(MobAdsNetworkTest, EveryRewardedRequestIsAnsweredExactlyOnce) {
    // One row per way a request can end. The flags set up the simulated networks, and the last two
    // fields hold the expected answer and whether it comes inside the call itself.
    struct Case {
        const char* name;
        bool primaryFill;
        bool secondaryInitialised;
        bool secondaryFill;
        bool showFails;
        bool skipped;         // the user skips (secondary) or closes early (primary)
        bool rewarded;        // the expected answer
        bool answeredAtOnce;  // before ShowRewardedAd returns
    };
    const Case cases[] = {
        {"primary watched through", true, true, true, false, false, true, false},
        {"primary closed early", true, true, true, false, true, false, false},
        {"primary show fails", true, true, true, true, false, false, false},
        {"secondary watched through", false, true, true, false, false, true, false},
        {"secondary skipped", false, true, true, false, true, false, false},
        {"secondary without fill", false, true, false, false, false, false, false},
        {"no network", false, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world and ads service, so no pending request or loaded ad carries
        // over to the next row.
        engine::World caseWorld;
        engine::AdsService& caseAds = engine::AdsService::Of(caseWorld);
        engine::AdsConfig caseConfig = engine::ads_test::SynchronousConfig();
        caseConfig.rewarded.fill = c.primaryFill;
        caseConfig.rewarded.showFails = c.showFails;
        caseConfig.secondary.initialised = c.secondaryInitialised;
        caseConfig.secondary.fill = c.secondaryFill;
        // This outcome applies to the secondary network only; an early close on the primary one is
        // made by hand further down.
        if (c.skipped) caseConfig.secondary.rewardedOutcome = engine::RewardedOutcome::Skipped;
        caseAds.Configure(caseConfig);
        MobAdsNetwork* m = caseWorld.CreateObject("Ads")->AddComponent<MobAdsNetwork>();
        for (int i = 0; i < 4; ++i) caseWorld.Step();
        int success = 0, fail = 0;
        m->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
        // Only the "no network" row is answered inside the call. A row such as "secondary without
        // fill" still has to wait for its load to fail, so its sum is 0 here.
        EXPECT_EQ(success + fail, c.answeredAtOnce ? 1 : 0);
        caseWorld.Step();
        // The step above lets the primary video open; closing it now, before its running time is
        // over, must count as not rewarded.
        if (c.skipped && c.primaryFill) caseAds.CloseFullScreenAd();
        caseWorld.RunSeconds(2.0f);
        EXPECT_EQ(success, c.rewarded ? 1 : 0);
        EXPECT_EQ(fail, c.rewarded ? 0 : 1);
        // A later show of the secondary video runs neither action again.
        m->ShowSecondaryRewarded();
        // The sum must still be 1: the pair was forgotten when it was answered, so another video
        // has nothing left to call.
        caseWorld.RunSeconds(2.0f);
        EXPECT_EQ(success + fail, 1);
    }
}

// With a one-second primary load and no secondary network, there is a stretch after each video in
// which nothing can be shown.
TEST_F(MobAdsNetworkTest, AVideoAskedForWhileTheLastOneReloadsFallsThrough) {
    config.rewarded.latency = 1.0;
    config.secondary.initialised = false;
    Start();
    // Slightly longer than the 1.0 s latency, so the first video is ready.
    RunSeconds(1.1f);
    Request();
    // Watched through and closed; its reload is still on its way.
    for (int frame = 0; frame < 300 && rewarded == 0; ++frame) world.Step();
    ASSERT_EQ(rewarded, 1);
    EXPECT_TRUE(manager->rewardedAd == nullptr);
    // No step follows before the check, so the failure must arrive inside the call.
    Request();
    EXPECT_EQ(failed, 1) << "no ad and no secondary network: answered at once";
}

TEST_F(MobAdsNetworkTest, ANewRequestReplacesAnUnansweredOne) {
    // The primary network has no fill, so both requests go to the secondary one, and its latency
    // keeps the first unanswered when the second arrives.
    config.secondary.latency = 0.5;
    config.rewarded.fill = false;
    Start();
    RunSeconds(1.0f);  // the secondary network is up
    int first = 0;
    manager->ShowRewardedAd([&] { ++first; }, [&] { ++first; });
    Request();
    RunSeconds(3.0f);
    // Both actions of the first pair add to `first`, so 0 shows that neither ran, while the second
    // pair gets the single answer.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewarded + failed, 1);
}

// The real worker thread (no synchronous worker): outcomes cross threads through the dispatcher.
TEST(MobAdsNetworkThreadTest, ARewardedVideoArrivesFromTheWorkerThread) {
    app::EnsureTypesRegistered();
    engine::CapturingLog log;
    engine::World world;
    engine::AdsService& ads = engine::AdsService::Of(world);
    // A default configuration, not the synchronous one the fixture uses, so that outcomes really
    // come from the worker thread.
    engine::AdsConfig config;
    config.initLatency = 0.01;
    config.consent.latency = 0.01;
    // The cast turns the secondary settings into a pointer to their base type, because a braced
    // list in a range-for needs one element type.
    for (engine::AdFormatBehaviour* format :
         {&config.banner, &config.mrec, &config.interstitial, &config.rewarded,
          static_cast<engine::AdFormatBehaviour*>(&config.secondary)}) {
        format->latency = 0.01;
        format->fullScreenDuration = 0.05;
    }
    ads.Configure(config);
    MobAdsNetwork* manager = world.CreateObject("Ads")->AddComponent<MobAdsNetwork>();
    // Steps the world until the condition holds, sleeping 1 ms each time to give the worker real
    // time. After 2000 steps it gives up, and the last evaluation tells the caller which way it
    // ended.
    auto stepUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return manager->rewardedAd != nullptr; }));
    int rewarded = 0, failed = 0;
    manager->ShowRewardedAd([&] { ++rewarded; }, [&] { ++failed; });
    // Waits for the screen to clear as well as for an answer, so an extra answer given while the
    // video closes would still be counted.
    ASSERT_TRUE(stepUntil([&] { return rewarded + failed > 0 && !ads.fullScreenAdShowing(); }));
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);
}

}  // namespace
