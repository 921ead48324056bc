/*
 * Enters the ads types in the engine's type registry: the settings asset, two enums and the
 * components. Each is registered under a string that is separate from its C++ identifier, so
 * renaming a class leaves its registered name as it was until the string is changed too.
 */
#include "ads/register_ads_game.h"

#include "ads/app_open_ad_controller.h"
#include "ads/deployment_settings.h"
#include "ads/experience.h"
#include "ads/gdpr_script.h"
#include "ads/mob_ads_network.h"
#include "ads/rate_us.h"
#include "ads/rewarded_video_request.h"
#include "ads/rewarded_video_script.h"
#include "engine/core/registry.h"

void RegisterAdsGameTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterAsset<DeploymentSettings>("DeploymentSettings");
    r.RegisterEnum<AdSizes>({"Banner", "SmartBanner"});
    r.RegisterEnum<BannerStatus>({"Show", "Hide"});
    r.RegisterComponent<MobAdsNetwork>("MobAdsNetwork");
    r.RegisterComponent<RewardedVideoRequest>("RewardedVideoRequest");
    r.RegisterComponent<RewardedVideoScript>("RewardedVideoScript");
    r.RegisterComponent<RateUs>("RateUs");
    r.RegisterComponent<GDPRScript>("GDPRScript");
    r.RegisterComponent<Experience>("Experience");
    r.RegisterComponent<AppOpenAdController>("AppOpenAdController");
}
