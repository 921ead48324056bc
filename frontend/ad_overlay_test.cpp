/*
 * Checks who gets a press with and without a full-screen ad. The fixture loads and shows an
 * interstitial through the ads service; the tests then press and step the world, giving a close
 * time to take effect before they look.
 */
#include "frontend/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"

namespace frontend {
namespace {

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AdsService& ads = engine::AdsService::Of(world);
        engine::AdsConfig config;
        // No worker delay and no latency let the load finish within a few steps, and 30 seconds
        // keeps the ad from ending by itself during a test.
        config.synchronousWorker = true;
        config.interstitial.latency = 0;
        config.interstitial.fullScreenDuration = 30;
        ads.Configure(config);
        ads.primary().LoadInterstitialAd(
            "unit", {}, [this](std::shared_ptr<engine::InterstitialAd> loaded, auto) {
                ad = loaded;
                if (ad) ad->Show();
            });
        // Bounded, so a load that fails ends in the assertion below instead of looping forever.
        for (int i = 0; i < 10 && !overlay.Showing(world); ++i) world.Step();
        ASSERT_TRUE(overlay.Showing(world));
    }

    // Declared before the ad, so the ad handle is released while the world still exists.
    engine::World world;
    AdOverlay overlay;
    std::shared_ptr<engine::InterstitialAd> ad;
};

TEST_F(AdOverlayTest, ThePressOnTheCloseControlClosesTheAd) {
    // Press measures against the platform's screen size, so the size given here has to match it.
    const engine::Rect close = AdOverlay::CloseRect(1280, 720);
    EXPECT_TRUE(overlay.Press(world, close.center()));
    world.Step();
    world.Step();
    EXPECT_FALSE(overlay.Showing(world));
}

TEST_F(AdOverlayTest, APressElsewhereIsTakenButClosesNothing) {
    EXPECT_TRUE(overlay.Press(world, {640, 360}));
    world.Step();
    world.Step();
    EXPECT_TRUE(overlay.Showing(world));
}

TEST(AdOverlay, WithoutAnAdPressesBelongToTheGame) {
    engine::World world;
    EXPECT_FALSE(AdOverlay().Press(world, {640, 360}));
}

}  // namespace
}  // namespace frontend
