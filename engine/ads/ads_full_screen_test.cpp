/*
 * Runs interstitial, rewarded and app-open ads through load, show and close in a simulated world,
 * and checks both the events an ad raises and the entries the ads log keeps. The fixture's Load
 * steps the world until the load callback has come, and Watch turns an ad's events into words in
 * one shared list. Tests that check events attach their handlers before Show, step until a word or
 * the overlay state appears, then compare the list. Nothing empties that list between ads, so
 * tests that loop over cases clear it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_test_support.h"

namespace engine {
namespace {

class AdsFullScreen : public ads_test::AdsFixture {
protected:
    // Loads through the static-style entry point and steps until the callback has come.
    template <class Ad>
    std::shared_ptr<Ad> Load(std::optional<std::string>* errorOut = nullptr) {
        std::shared_ptr<Ad> ad;
        // A separate flag, because a failed load also calls back, with a null ad; waiting for a
        // non-null ad would never see that end.
        bool called = false;
        Ad::Load(ads.primary(), "unit-fullscreen", AdRequest{},
                 [&](std::shared_ptr<Ad> loaded, std::optional<std::string> error) {
                     called = true;
                     ad = std::move(loaded);
                     // Assigned on success too, so an error left in the caller's variable by an
                     // earlier load does not survive.
                     if (errorOut) *errorOut = std::move(error);
                 });
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(StepUntil([&] { return called; }));
        return ad;
    }

    // Every event the ad raises, in order, as short words.
    void Watch(FullScreenAd& ad) {
        // The handlers capture the fixture, not the ad, so the recorded words stay readable after
        // the ad has been released.
        ad.OnAdFullScreenContentOpened += [this] { events.push_back("opened"); };
        ad.OnAdImpressionRecorded += [this] { events.push_back("impression"); };
        ad.OnAdPaid += [this](AdValue v) {
            EXPECT_GT(v.valueMicros, 0);
            EXPECT_EQ(v.currencyCode, "USD");
            events.push_back("paid");
        };
        ad.OnAdClicked += [this] { events.push_back("clicked"); };
        ad.OnAdFullScreenContentFailed +=
            [this](const std::string& e) { events.push_back("failed: " + e); };
        ad.OnAdFullScreenContentClosed += [this] { events.push_back("closed"); };
    }
    // Looks anywhere in the list, so a word left over from an earlier case would end a wait at
    // once.
    bool Has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Unscaled time is the clock that a full-screen ad's duration is measured on.
    double Now() { return world.time().unscaledTime; }

    std::vector<std::string> events;
};

TEST_F(AdsFullScreen, InterstitialAndAppOpenAdsCloseByThemselvesAfterTheirDuration) {
    config.interstitial.fullScreenDuration = 2;
    config.appOpen.fullScreenDuration = 2;
    Apply();
    // Load needs the ad type at compile time, so each case wraps its own call and hands back the
    // common base pointer.
    const struct {
        AdFormat format;
        std::function<std::shared_ptr<FullScreenAd>()> loadAndShow;
    } cases[] = {
        {AdFormat::Interstitial,
         [&] {
             auto ad = Load<InterstitialAd>();
             Watch(*ad);
             ad->Show();
             return std::shared_ptr<FullScreenAd>(ad);
         }},
        {AdFormat::AppOpen,
         [&] {
             auto ad = Load<AppOpenAd>();
             Watch(*ad);
             ad->Show();
             return std::shared_ptr<FullScreenAd>(ad);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AdFormatName(c.format));
        events.clear();
        // Held until the end of the case: an ad whose last handle is gone raises no further
        // events, and "closed" would not be heard.
        auto ad = c.loadAndShow();
        EXPECT_FALSE(ad->CanShowAd());  // one show per load
        ASSERT_TRUE(StepUntil([&] { return Has("opened"); }));
        const double openedAt = Now();
        // Fatal, because the next lines dereference the optional that is empty when no ad is up.
        ASSERT_TRUE(ads.fullScreenAdShowing());
        EXPECT_EQ(ads.fullScreenAd()->format, c.format);
        EXPECT_DOUBLE_EQ(ads.fullScreenAd()->secondsLeft, 2);

        ASSERT_TRUE(StepUntil([&] { return Has("closed"); }));
        EXPECT_GE(Now() - openedAt, 2 - 1e-6);
        // Closing happens on a frame, so it may come slightly late: at 60 frames a second the
        // limit is 2 + 0.025 s, one and a half frames.
        EXPECT_LT(Now() - openedAt, 2 + 1.5 / 60);
        EXPECT_FALSE(ads.fullScreenAdShowing());
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
        // The log keeps the entries of both cases, but each format is shown once, so its own count
        // stays at one.
        EXPECT_EQ(Count(c.format, "closed"), 1);
    }
}

TEST_F(AdsFullScreen, ARewardedAdRewardsOnlyAUserWhoWatchedItThrough) {
    const struct {
        const char* name;
        RewardedOutcome outcome;
        bool closeEarly;
        bool rewarded;
    } cases[] = {
        {"watched through", RewardedOutcome::Completed, false, true},
        {"closed early", RewardedOutcome::Completed, true, false},
        {"skipped by the user", RewardedOutcome::Skipped, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load, because a request keeps the configuration it was made under.
        config.rewarded.rewardedOutcome = c.outcome;
        Apply();
        events.clear();
        auto ad = Load<RewardedAd>();
        ASSERT_NE(ad, nullptr);
        Watch(*ad);
        ad->Show([this](Reward reward) {
            EXPECT_GT(reward.amount, 0);
            events.push_back("reward");
        });
        ASSERT_TRUE(StepUntil([&] { return Has("opened"); }));
        if (c.closeEarly) {
            // The ad is up for a few frames but is closed before its duration has passed, which
            // costs the reward even though the configured outcome is Completed.
            world.RunFrames(5);
            ads.CloseFullScreenAd();
        }
        ASSERT_TRUE(StepUntil([&] { return Has("closed"); }));
        EXPECT_EQ(Has("reward"), c.rewarded);
        if (c.rewarded) {  // the reward comes before the close
            // The list ends "reward", "closed", so the entry one before the last must be the
            // reward.
            EXPECT_EQ(events.end()[-2], "reward");
        }
        // The log ends with the close too, and the entry before it tells whether the show was
        // rewarded or skipped.
        EXPECT_EQ(ads.log().end()[-2].action, c.rewarded ? "reward" : "skipped");
    }
}

TEST_F(AdsFullScreen, AShowThatCannotHappenIsRecordedAndOpensNothing) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<InterstitialAd>()> prepare;
        std::string error;
        // True for the configured failure: CanShowAd does not foresee that the show will fail.
        bool canShowBefore;
        bool raisesFailure;  // a destroyed ad raises nothing at all
    } cases[] = {
        {"configured to fail",
         [&] {
             config.interstitial.showFails = true;
             config.interstitial.showError = "The video player broke.";
             Apply();
             return Load<InterstitialAd>();
         },
         "The video player broke.", true, true},
        {"shown twice",
         [&] {
             auto ad = Load<InterstitialAd>();
             ad->Show();
             // The first show has to open and end before the ad is handed back; otherwise the
             // second Show would come while an ad is still up.
             StepUntil([&] { return ads.fullScreenAdShowing(); });
             StepUntil([&] { return !ads.fullScreenAdShowing(); });
             return ad;
         },
         "The ad has already been shown.", false, true},
        {"destroyed",
         [&] {
             auto ad = Load<InterstitialAd>();
             ad->Destroy();
             return ad;
         },
         "The ad has been destroyed.", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh configuration, so that showFails from the first case does not carry
        // over to the later ones.
        config = ads_test::SynchronousConfig();
        Apply();
        auto ad = c.prepare();
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->CanShowAd(), c.canShowBefore);
        events.clear();
        // Attached only after prepare, so the events of the first, successful show in "shown
        // twice" are not recorded.
        Watch(*ad);
        ad->Show();
        world.RunFrames(3);
        // Compares the whole list, so an extra event fails the case as surely as a missing one.
        EXPECT_EQ(events, c.raisesFailure ? std::vector<std::string>{"failed: " + c.error}
                                          : std::vector<std::string>{});
        EXPECT_FALSE(ads.fullScreenAdShowing());
        // Holds for the destroyed ad as well: it raises no event, yet the log still records the
        // refused show.
        EXPECT_EQ(ads.log().back().action, "showFailed");
        EXPECT_EQ(ads.log().back().details, c.error);
    }
}

TEST_F(AdsFullScreen, OnlyOneFullScreenAdIsUpAtATime) {
    auto first = Load<InterstitialAd>();
    auto second = Load<RewardedAd>();
    first->Show();
    ASSERT_TRUE(StepUntil([&] { return ads.fullScreenAdShowing(); }));
    // Only the second ad is watched, so the list holds nothing from the first.
    Watch(*second);
    bool rewarded = false;
    second->Show([&](Reward) { rewarded = true; });
    world.Step();
    EXPECT_EQ(events,
              std::vector<std::string>{"failed: Another full-screen ad is already showing."});
    EXPECT_EQ(ads.fullScreenAd()->format, AdFormat::Interstitial);
    // Once the first ad has gone, no reward has come from the second: its refused show was not
    // queued for later.
    ASSERT_TRUE(StepUntil([&] { return !ads.fullScreenAdShowing(); }));
    EXPECT_FALSE(rewarded);
}

TEST_F(AdsFullScreen, LoadFailuresHandNullAndTheErrorToTheCallback) {
    config.interstitial.fill = false;
    config.interstitial.loadError = "No interstitial.";
    config.rewarded.fill = false;
    config.rewarded.loadError = "No rewarded.";
    config.appOpen.fill = false;
    config.appOpen.loadError = "No app open.";
    Apply();
    // Shared by all the loads below; each one overwrites it, so every comparison sees the text of
    // its own load.
    std::optional<std::string> error;
    EXPECT_EQ(Load<InterstitialAd>(&error), nullptr);
    EXPECT_EQ(error, "No interstitial.");
    EXPECT_EQ(Load<RewardedAd>(&error), nullptr);
    EXPECT_EQ(error, "No rewarded.");
    EXPECT_EQ(Load<AppOpenAd>(&error), nullptr);
    EXPECT_EQ(error, "No app open.");

    config = ads_test::SynchronousConfig();  // fills again, but the device goes offline
    Apply();
    // With fill restored, being offline is the only reason left for this load to fail.
    world.platform().internetReachability = InternetReachability::NotReachable;
    EXPECT_EQ(Load<RewardedAd>(&error), nullptr);
    EXPECT_EQ(error, "Network error: the device is offline.");
    // One failure from the missing fill and one from being offline.
    EXPECT_EQ(Count(AdFormat::Rewarded, "failed"), 2);
}

TEST_F(AdsFullScreen, AReleasedAdGetsNoFurtherEventsAndTheShowStillEnds) {
    // Released before it opens: nothing opens.
    auto ad = Load<InterstitialAd>();
    Watch(*ad);
    ad->Show();
    // Drops the test's handle after Show was requested but before a frame has run, so the ad is
    // gone when it would have opened.
    ad.reset();
    world.RunFrames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.fullScreenAdShowing());

    // Released by its own opened handler, as a manager that forgets the ad it showed does.
    auto rewarded = Load<RewardedAd>();
    bool rewardCalled = false;
    rewarded->OnAdFullScreenContentOpened += [&] {
        events.push_back("opened");
        // Captured by reference, so this releases the ad while its own event is still being
        // raised.
        rewarded.reset();
    };
    rewarded->OnAdImpressionRecorded += [&] { events.push_back("impression"); };
    rewarded->Show([&](Reward) { rewardCalled = true; });
    ASSERT_TRUE(StepUntil([&] { return ads.fullScreenAdShowing(); }));
    ASSERT_TRUE(StepUntil([&] { return !ads.fullScreenAdShowing(); }));
    EXPECT_FALSE(rewardCalled);
    // The impression still arrives after the release in the opened handler, but the reward at the
    // end does not.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression"}));
    // The simulation ends the show on its own, without needing the game's handle.
    EXPECT_EQ(ads.log().back().action, "closed");
}

}  // namespace
}  // namespace engine
