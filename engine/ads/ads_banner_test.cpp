/*
 * Runs banner views against the simulated primary network, one world frame at a time, and checks
 * what the game would see. Load events land in a small counter struct, and the tests step the
 * world after LoadAd because outcomes arrive in a later frame. The banner's own flags are compared
 * with the list of banners the service reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_test_support.h"

namespace engine {
namespace {

class AdsBanner : public ads_test::AdsFixture {
protected:
    struct Probe {
        int loaded = 0;
        std::vector<std::string> failures;
    };
    // Subscribes before the caller can call LoadAd, so no outcome is missed. The handlers hold
    // `probe` by reference, so it has to outlive the banner; the tests get this by declaring it
    // first.
    std::shared_ptr<BannerView> Create(AdSize size, BannerPlacement placement, Probe& probe) {
        auto banner = ads.primary().CreateBannerView("unit-banner", size, placement);
        banner->OnBannerAdLoaded += [&probe] { ++probe.loaded; };
        banner->OnBannerAdLoadFailed +=
            [&probe](const std::string& e) { probe.failures.push_back(e); };
        return banner;
    }
};

TEST_F(AdsBanner, AFilledBannerShowsOnceLoadedAndFollowsShowHideAndDestroy) {
    Probe probe;
    auto banner = Create(AdSize::SmartBanner(), AdPosition::Top, probe);
    banner->LoadAd(AdRequest{});
    EXPECT_EQ(probe.loaded, 0);  // never from inside the call
    EXPECT_FALSE(banner->isVisible());
    world.Step();
    EXPECT_EQ(probe.loaded, 1);
    EXPECT_TRUE(probe.failures.empty());
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_TRUE(banner->isVisible());

    banner->Hide();
    EXPECT_FALSE(banner->isVisible());
    banner->Show();
    EXPECT_TRUE(banner->isVisible());
    const auto onScreen = ads.banners();
    // An ASSERT, since the lines below index the vector and must not run on an empty one.
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0].format, AdFormat::Banner);
    EXPECT_TRUE(onScreen[0].size.fullWidth);
    EXPECT_EQ(onScreen[0].placement.position, AdPosition::Top);
    EXPECT_TRUE(onScreen[0].visible);

    EXPECT_EQ(banner->Destroy(), std::nullopt);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(banner->isLoaded());
    EXPECT_TRUE(ads.banners().empty());
    EXPECT_EQ(banner->Destroy(), "The banner view has already been destroyed.");
}

TEST_F(AdsBanner, WithoutFillOnlyThatFormatFailsWithItsConfiguredError) {
    config.mrec.fill = false;
    config.mrec.loadError = "No medium rectangle today.";
    Apply();
    Probe bannerProbe, mrecProbe;
    auto banner = Create(AdSize::Banner(), AdPosition::Bottom, bannerProbe);
    // The size selects the format: 300 by 250 takes its fill and error from config.mrec, though
    // both banners are created through the same call.
    auto mrec = Create(AdSize::MediumRectangle(), BannerPlacement::At(10, 20), mrecProbe);
    banner->LoadAd(AdRequest{});
    mrec->LoadAd(AdRequest{});
    world.Step();

    EXPECT_EQ(bannerProbe.loaded, 1);
    EXPECT_EQ(mrecProbe.loaded, 0);
    EXPECT_EQ(mrecProbe.failures, std::vector<std::string>{"No medium rectangle today."});
    EXPECT_FALSE(mrec->isLoaded());
    EXPECT_FALSE(mrec->isVisible());
    EXPECT_EQ(Count(AdFormat::MediumRectangle, "failed"), 1);
    EXPECT_EQ(Count(AdFormat::Banner, "loaded"), 1);
}

TEST_F(AdsBanner, HiddenBeforeItsLoadItStaysHiddenAndOnlyTheLatestLoadCounts) {
    config.banner.latency = 0.5;
    Apply();
    Probe probe;
    auto banner = Create(AdSize::Banner(), AdPosition::Bottom, probe);
    banner->LoadAd(AdRequest{});
    banner->Hide();
    world.RunFrames(10);
    banner->LoadAd(AdRequest{});  // supersedes the first, which lands earlier
    ASSERT_TRUE(StepUntil([&] { return probe.loaded > 0; }));
    // Had the first load counted too, its event would have ended the wait above and the second
    // would raise the count to 2 within these frames.
    world.RunFrames(60);
    EXPECT_EQ(probe.loaded, 1);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(AdsBanner, AReleasedBannerHearsNothingMore) {
    Probe probe;
    auto banner = Create(AdSize::Banner(), AdPosition::Bottom, probe);
    banner->LoadAd(AdRequest{});
    // Drops the test's only reference with a load still pending and without calling Destroy.
    banner.reset();
    world.RunFrames(3);
    EXPECT_EQ(probe.loaded, 0);
    EXPECT_TRUE(ads.banners().empty());
}

}  // namespace
}  // namespace engine
