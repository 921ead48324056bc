/*
 * Takes the secondary network through initialise, load and show, and checks what reaches the
 * game's listener. RecordingListener flattens every callback into one line of text, so a whole run
 * can be compared as a list of strings. Calls name a placement and a listener rather than
 * returning an ad object, and outcomes arrive on later frames, so the tests step the world between
 * calls. A load only succeeds after initialisation, and a show only after a load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_test_support.h"

namespace engine {
namespace {

// One object listening to all three kinds, as the game's ads manager does.
class RecordingListener : public SecondaryInitializationListener,
                          public SecondaryLoadListener,
                          public SecondaryShowListener {
public:
    void OnInitializationComplete() override { sink->push_back("init complete"); }
    void OnInitializationFailed(SecondaryInitializationError error,
                                const std::string& message) override {
        // Gives lines such as "init failed internalError: Unknown game id.", with the error's name
        // before its message.
        sink->push_back(std::string("init failed ") + SecondaryInitializationErrorName(error) +
                        ": " + message);
    }
    void OnAdLoaded(const std::string& placementId) override {
        sink->push_back("loaded " + placementId);
    }
    void OnAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                          const std::string& message) override {
        sink->push_back("load failed " + placementId + " " + SecondaryLoadErrorName(error) + ": " +
                        message);
    }
    void OnShowStart(const std::string& placementId) override {
        sink->push_back("start " + placementId);
    }
    void OnShowClick(const std::string& placementId) override {
        sink->push_back("click " + placementId);
    }
    void OnShowFailure(const std::string& placementId, SecondaryShowError error,
                       const std::string& message) override {
        sink->push_back("show failed " + placementId + " " + SecondaryShowErrorName(error) + ": " +
                        message);
    }
    void OnShowComplete(const std::string& placementId, ShowCompletionState state) override {
        sink->push_back("complete " + placementId + " " + ShowCompletionStateName(state));
    }

    // Searches the listener's own list, so it finds nothing once sink points elsewhere.
    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::vector<std::string> events;
    // Points at this object's own list by default, so a copy of the listener would keep writing to
    // the original's list.
    std::vector<std::string>* sink = &events;  // one that outlives the listener, if set
};

class AdsSecondary : public ads_test::AdsFixture {
protected:
    SecondaryAdNetwork& network() { return ads.secondary(); }
    void Initialize() {
        network().Initialize("game-id", true, listener);
        // Any event ends the wait, a failure included, so the list must be empty when this is
        // called. The assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return !listener.events.empty(); }));
    }

    RecordingListener listener;
};

TEST_F(AdsSecondary, InitialiseLoadAndShowReportInOrder) {
    EXPECT_TRUE(network().IsSupported());
    EXPECT_FALSE(network().IsInitialized());
    Initialize();
    EXPECT_TRUE(network().IsInitialized());
    network().Load("rewardedVideo", listener);
    ASSERT_TRUE(StepUntil([&] { return listener.Has("loaded rewardedVideo"); }));
    network().Show("rewardedVideo", listener);
    ASSERT_TRUE(StepUntil([&] { return listener.Has("start rewardedVideo"); }));
    EXPECT_TRUE(ads.fullScreenAdShowing());
    EXPECT_EQ(ads.fullScreenAd()->network, AdNetwork::Secondary);
    // Asked for while the ad is up, so the click is expected between the start and the completion.
    ads.ClickFullScreenAd();
    ASSERT_TRUE(StepUntil([&] { return listener.Has("complete rewardedVideo completed"); }));
    EXPECT_EQ(listener.events, (std::vector<std::string>{
                                   "init complete", "loaded rewardedVideo", "start rewardedVideo",
                                   "click rewardedVideo", "complete rewardedVideo completed"}));
    EXPECT_FALSE(ads.fullScreenAdShowing());
}

TEST_F(AdsSecondary, FailuresReachTheListenerWithTheirErrorAndMessage) {
    const struct {
        const char* name;
        std::function<void(AdsConfig&)> configure;
        bool load;  // load before showing
        // The full list expected from the listener, in order; every case ends with a failed show.
        std::vector<std::string> events;
    } cases[] = {
        {"not supported",
         [](AdsConfig& c) { c.secondary.supported = false; },
         true,
         {"init failed notSupported: The secondary network is not supported on this device.",
          "load failed video notInitialized: The secondary network is not initialised.",
          "show failed video notInitialized: The secondary network is not initialised."}},
        {"initialisation fails",
         [](AdsConfig& c) {
             c.secondary.initialised = false;
             c.secondary.initError = "Unknown game id.";
         },
         false,
         {"init failed internalError: Unknown game id.",
          "show failed video notInitialized: The secondary network is not initialised."}},
        {"no fill",
         [](AdsConfig& c) {
             c.secondary.fill = false;
             c.secondary.loadError = "Nothing to show.";
         },
         true,
         {"init complete", "load failed video noFill: Nothing to show.",
          "show failed video notReady: The placement is not loaded."}},
        {"shown without a load",
         [](AdsConfig&) {},
         false,
         {"init complete", "show failed video notReady: The placement is not loaded."}},
        {"the show fails",
         [](AdsConfig& c) {
             // Only the show is made to fail, so the load before it still reports success.
             c.secondary.showFails = true;
             c.secondary.showError = "Video player error.";
         },
         true,
         {"init complete", "loaded video",
          "show failed video videoPlayerError: Video player error."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because a network initialised in one case would otherwise
        // still be initialised in the next.
        World caseWorld;
        AdsService& service = AdsService::Of(caseWorld);
        AdsConfig caseConfig = ads_test::SynchronousConfig();
        c.configure(caseConfig);
        service.Configure(caseConfig);
        RecordingListener recorder;
        EXPECT_EQ(service.secondary().IsSupported(), caseConfig.secondary.supported);
        service.secondary().Initialize("game-id", false, recorder);
        // Two frames let the outcome arrive before the next call, which depends on it.
        caseWorld.RunFrames(2);
        if (c.load) {
            service.secondary().Load("video", recorder);
            caseWorld.RunFrames(2);
        }
        // Asked for in every case, even after a failed initialisation or load, to check that the
        // show is refused with the matching error.
        service.secondary().Show("video", recorder);
        caseWorld.RunFrames(2);
        // Comparing the whole list also catches callbacks that should not have come.
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_FALSE(service.fullScreenAdShowing());
    }
}

TEST_F(AdsSecondary, AShowCompletesSkippedWhenTheUserSkipsOrClosesEarly) {
    const struct {
        const char* name;
        RewardedOutcome outcome;
        bool closeEarly;
        const char* state;
    } cases[] = {
        {"watched through", RewardedOutcome::Completed, false, "completed"},
        {"skipped", RewardedOutcome::Skipped, false, "skipped"},
        {"closed early", RewardedOutcome::Completed, true, "skipped"},
    };
    // Once is enough for all the cases: they share the fixture's world, and the network stays
    // initialised.
    Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config.secondary.rewardedOutcome = c.outcome;
        Apply();
        // Clears "init complete" in the first round and the previous case's lines in the later
        // ones.
        listener.events.clear();
        network().Load("video", listener);
        // One frame delivers the load; showing before that would be refused as not ready.
        world.Step();
        network().Show("video", listener);
        ASSERT_TRUE(StepUntil([&] { return ads.fullScreenAdShowing(); }));
        // Closed with no frame in between, well before the duration has passed, so the state is
        // "skipped" although the configured outcome is Completed.
        if (c.closeEarly) ads.CloseFullScreenAd();
        ASSERT_TRUE(StepUntil([&] { return !ads.fullScreenAdShowing(); }));
        EXPECT_EQ(listener.events.back(), std::string("complete video ") + c.state);
    }
}

TEST_F(AdsSecondary, AListenerDestroyedBeforeItsCallbackIsNotCalled) {
    // Belongs to the test, not to a listener, so it can show whether anything was heard after a
    // listener's destruction.
    std::vector<std::string> heard;
    auto make = [&] {
        auto l = std::make_unique<RecordingListener>();
        l->sink = &heard;
        return l;
    };
    auto gone = make();
    network().Initialize("game-id", false, *gone);
    // Destroyed before a frame has run, so the answer is still on its way when its receiver
    // disappears.
    gone.reset();
    world.RunFrames(3);
    EXPECT_TRUE(network().IsInitialized());  // the network started all the same

    gone = make();
    // Nobody hears of this load, but it still takes effect: the show further down relies on it and
    // does not load again.
    network().Load("video", *gone);
    gone.reset();
    world.RunFrames(3);
    EXPECT_TRUE(heard.empty());

    // Destroyed while its ad is up: the completion does not reach it.
    gone = make();
    network().Show("video", *gone);
    ASSERT_TRUE(StepUntil([&] { return ads.fullScreenAdShowing(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"start video"});
    gone.reset();
    ASSERT_TRUE(StepUntil([&] { return !ads.fullScreenAdShowing(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"start video"});
    // The log has the completion even though no listener was left to receive it.
    EXPECT_EQ(Count(AdFormat::Placement, "completed"), 1);
}

}  // namespace
}  // namespace engine
