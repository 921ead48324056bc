/*
 * Checks the store link's exact text, and checks that the deployment asset in the source tree
 * loads through the real asset path with test mode on and its ids and addresses filled in.
 */
#include "ads/deployment_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/type_registration.h"
#include "engine/content/asset_cache.h"
#include "engine/runtime/runtime_context.h"
#include "engine/runtime/world.h"

namespace {

TEST(StoreListingLinkTest, JoinsTheStorePathAndEncodesTheIdentifier) {
    EXPECT_EQ(StoreListingLink("https://store.example", "com.reelcraft.game"),
              "https://store.example/store/apps/details?id=com.reelcraft.game");
    // Covers the trailing slash, which must not double, and the encoding byte by byte: é is two
    // bytes in UTF-8 and becomes %C3%A9.
    EXPECT_EQ(StoreListingLink("https://store.example/", "a b&c=d/é"),
              "https://store.example/store/apps/details?id=a%20b%26c%3Dd%2F%C3%A9");
}

TEST(DeploymentSettingsTest, ShippedAssetReadsWithTestValues) {
    app::EnsureTypesRegistered();
    engine::World world;
    std::string error;
    auto settings = world.assets().Load<DeploymentSettings>("assets/deployment.json",
                                                            world.runtimeContext(), error);
    // ASSERT stops the test here, since the checks below dereference settings.
    ASSERT_NE(settings, nullptr) << error;
    EXPECT_TRUE(settings->TestMode);
    for (const std::string* id :
         {&settings->Ads_Banner, &settings->Ads_Custom_Banner, &settings->Ads_Interstitial1,
          &settings->Ads_Rewarded, &settings->AppOpenAdUnitId, &settings->GameIdAndroid,
          &settings->RewardedPlacementId, &settings->InterstitialPlacementId,
          &settings->StoreAddress, &settings->PrivacyPolicyUrl})
        EXPECT_FALSE(id->empty());
    // MobAdsNetwork tells the two placements apart by comparing ids, so equal ids would send
    // rewarded results down the interstitial branch.
    EXPECT_NE(settings->RewardedPlacementId, settings->InterstitialPlacementId);
}

}  // namespace
