/*
 * Registers the deployment settings asset type with the engine's type registry.
 */
#include "ads/register_ads.h"

#include "ads/deployment_settings.h"
#include "engine/core/registry.h"

void RegisterAdsTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterAsset<DeploymentSettings>("DeploymentSettings");
}
