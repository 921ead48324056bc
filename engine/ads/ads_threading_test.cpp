// The threaded worker, as the game runs it: outcomes come from the worker thread and must reach
// game code on the main thread only. Built under ThreadSanitizer by CI.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ads_service.h"
#include "engine/ads/consent_controller.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Real-thread settings with one latency for initialization, consent and the formats listed.
// Consent is Required with a form available, so that GatherConsent goes through update, load and
// show instead of finishing after the update.
AdsConfig ThreadedConfig(double latency) {
    AdsConfig config;
    config.synchronousWorker = false;
    config.initLatency = latency;
    for (AdFormatBehaviour* format :
         {&config.banner, &config.mrec, &config.interstitial, &config.rewarded, &config.appOpen,
          static_cast<AdFormatBehaviour*>(&config.secondary)}) {
        format->latency = latency;
        format->fullScreenDuration = 0;  // closes at the next frame
    }
    config.consent.latency = latency;
    config.consent.status = ConsentStatus::Required;
    config.consent.formAvailable = true;
    return config;
}

// Steps the world, giving the worker a moment between frames, until done() or the bound.
bool StepUntil(World& world, const std::function<bool()>& done, int maxFrames = 20000) {
    // The bound counts frames, but latencies here pass in real time, so the sleep below keeps fast
    // frames from using it up. The default 20000 frames at 200 microseconds or more each allow at
    // least 4 seconds before a missing callback fails the test.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

// Collects the thread id and the name of each noted callback at matching indexes. The vectors have
// no lock, which holds only while callbacks stay on one thread; a stray one would be a data race
// for ThreadSanitizer as well as a wrong id.
class ThreadRecorder {
public:
    // Wraps a callback so that it also notes which thread it ran on.
    std::function<void()> Note(std::string name) {
        // Copies the name but keeps a pointer to this recorder, so the recorder must outlive every
        // handler that may still run.
        return [this, name] {
            threads.push_back(std::this_thread::get_id());
            names.push_back(name);
        };
    }
    bool Has(const std::string& name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::thread::id> threads;
    std::vector<std::string> names;
};

// Notes successes only. A failure leaves its name out, so it shows up as StepUntil reaching its
// bound. Note(...)() builds the recording callback and calls it at once, which takes the id of the
// thread that delivered the event.
struct NotingListener : SecondaryInitializationListener,
                        SecondaryLoadListener,
                        SecondaryShowListener {
    explicit NotingListener(ThreadRecorder& recorder) : recorder(recorder) {}
    void OnInitializationComplete() override { recorder.Note("secondary init")(); }
    void OnInitializationFailed(SecondaryInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string&) override { recorder.Note("secondary loaded")(); }
    void OnAdFailedToLoad(const std::string&, SecondaryLoadError, const std::string&) override {}
    void OnShowStart(const std::string&) override { recorder.Note("secondary start")(); }
    void OnShowClick(const std::string&) override {}
    void OnShowFailure(const std::string&, SecondaryShowError, const std::string&) override {}
    void OnShowComplete(const std::string&, ShowCompletionState) override {
        recorder.Note("secondary complete")();
    }
    ThreadRecorder& recorder;
};

// Starts consent, primary initialization, a banner and a rewarded ad together, then takes the
// secondary network through init, load and show while the others are free to finish in any order.
TEST(AdsThreading, EveryCallbackArrivesOnTheMainThread) {
    World world;
    AdsService& ads = AdsService::Of(world);
    ads.Configure(ThreadedConfig(0.002));
    ThreadRecorder recorder;
    NotingListener listener(recorder);

    ConsentController controller(ads.consent());
    controller.GatherConsent([&](std::optional<std::string>) { recorder.Note("consent")(); });
    ads.primary().Initialize([&](InitializationStatus) { recorder.Note("initialized")(); });
    auto banner = ads.primary().CreateBannerView("unit", AdSize::Banner(), AdPosition::Top);
    banner->OnBannerAdLoaded += recorder.Note("banner");
    banner->LoadAd(AdRequest{});
    // Declared outside the load callback so that the ad outlives it and is still held when its
    // close arrives.
    std::shared_ptr<RewardedAd> rewarded;
    RewardedAd::Load(ads.primary(), "unit", AdRequest{},
                     [&](std::shared_ptr<RewardedAd> ad, std::optional<std::string>) {
                         recorder.Note("rewarded loaded")();
                         rewarded = std::move(ad);
                         rewarded->OnAdFullScreenContentOpened += recorder.Note("opened");
                         rewarded->OnAdFullScreenContentClosed += recorder.Note("closed");
                         rewarded->Show([&](Reward) { recorder.Note("reward")(); });
                     });
    ads.secondary().Initialize("game", false, listener);
    ASSERT_TRUE(StepUntil(world, [&] { return recorder.Has("secondary init"); }));
    ads.secondary().Load("video", listener);
    ASSERT_TRUE(StepUntil(world, [&] { return recorder.Has("secondary loaded"); }));
    // Only one full-screen ad may be up at a time, so the rewarded ad has to close before the
    // secondary one is shown.
    ASSERT_TRUE(StepUntil(world, [&] { return recorder.Has("closed"); }));
    ads.secondary().Show("video", listener);
    ASSERT_TRUE(StepUntil(world, [&] {
        return recorder.Has("secondary complete") && recorder.Has("consent") &&
               recorder.Has("banner") && recorder.Has("initialized");
    }));

    EXPECT_TRUE(recorder.Has("reward"));
    // Seven notes come from consent, initialized, banner, rewarded loaded, opened, reward and
    // closed, and four from the secondary init, loaded, start and complete. The exact count also
    // catches a callback that arrives twice.
    EXPECT_EQ(recorder.threads.size(), 11u);
    for (std::thread::id id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Keeps posting requests while the worker hands back earlier outcomes. Each frame makes 5 rewarded
// and 5 interstitial requests, so 40 frames give 400 callbacks; with interstitial fill off, 200
// must load and 200 must fail.
TEST(AdsThreading, ManyCallbacksArriveWhileTheMainLoopRuns) {
    constexpr int kFrames = 40;
    constexpr int kPerFrame = 10;
    World world;
    AdsService& ads = AdsService::Of(world);
    AdsConfig config = ThreadedConfig(0);
    config.interstitial.fill = false;  // half the requests fail, so both paths race
    ads.Configure(config);
    const std::thread::id mainThread = std::this_thread::get_id();
    int loaded = 0, failed = 0, offThread = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kPerFrame; ++i) {
            auto onLoaded = [&](auto ad, std::optional<std::string> error) {
                if (std::this_thread::get_id() != mainThread) ++offThread;
                (ad && !error ? loaded : failed) += 1;
            };
            if (i % 2 == 0)
                RewardedAd::Load(ads.primary(), "unit", AdRequest{}, onLoaded);
            else
                InterstitialAd::Load(ads.primary(), "unit", AdRequest{}, onLoaded);
        }
        world.Step();
    }
    ASSERT_TRUE(StepUntil(world, [&] { return loaded + failed == kFrames * kPerFrame; }));
    EXPECT_EQ(loaded, kFrames * kPerFrame / 2);
    EXPECT_EQ(failed, kFrames * kPerFrame / 2);
    EXPECT_EQ(offThread, 0);
}

// calls and banners are declared before the world, so they outlive it and a late callback would
// still have a valid counter to raise.
TEST(AdsThreading, AWorldDestroyedWithRequestsInFlightStopsCleanly) {
    int calls = 0;
    std::vector<std::shared_ptr<BannerView>>
        banners;  // kept past the world, as a careless game might
    auto world = std::make_unique<World>();
    AdsService& ads = AdsService::Of(*world);
    AdsConfig config = ThreadedConfig(0.005);
    config.banner.latency = 0;
    ads.Configure(config);
    for (int i = 0; i < 50; ++i) {
        banners.push_back(
            ads.primary().CreateBannerView("unit", AdSize::Banner(), AdPosition::Top));
        banners.back()->OnBannerAdLoaded += [&] { ++calls; };
        banners.back()->LoadAd(AdRequest{});
        InterstitialAd::Load(
            ads.primary(), "unit", AdRequest{},
            [&](std::shared_ptr<InterstitialAd>, std::optional<std::string>) { ++calls; });
    }
    world->Step();
    world.reset();
    // How many callbacks get in before the reset depends on thread timing, so the count is taken
    // here and later compared with itself, not with a fixed number.
    const int callsAtTheEnd = calls;
    // Long after every request's 5 ms have passed, nothing has reached the game any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(calls, callsAtTheEnd) << "a callback ran after its world was gone";
    // The banners read as dead rather than dangling.
    for (auto& banner : banners) {
        banner->LoadAd(AdRequest{});
        banner->Hide();
        // No value means success: the view had not been destroyed before, and losing its world is
        // not reported as an error.
        EXPECT_EQ(banner->Destroy(), std::nullopt);
    }
    world = std::make_unique<World>();
    world->RunFrames(3);  // another world's frames run nothing of the old one
    EXPECT_EQ(calls, callsAtTheEnd);
}

}  // namespace
}  // namespace engine
