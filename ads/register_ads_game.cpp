#include "ads/register_ads_game.h"

#include "ads/deployment_settings.h"
#include "ads/mob_ads_network.h"
#include "engine/core/registry.h"

void RegisterAdsGameTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterAsset<DeploymentSettings>("DeploymentSettings");
    r.RegisterEnum<AdSizes>({"Banner", "SmartBanner"});
    r.RegisterEnum<BannerStatus>({"Show", "Hide"});
    r.RegisterComponent<MobAdsNetwork>("MobAdsNetwork");
}
