#include "app/scenario_hooks.h"

#include <utility>

// Each module is wired in as soon as its header is part of the tree.
#if __has_include("engine/ui/pointer.h")
#include "engine/ui/pointer.h"
#define REELCRAFT_APP_HAS_UI_POINTER 1
#endif
#if __has_include("engine/ads/ads_service.h")
#include "engine/ads/ads_service.h"
#if __has_include("engine/ads/ads_config.h")
#include "engine/ads/ads_config.h"
#endif
#define REELCRAFT_APP_HAS_ADS 1
#endif

namespace app {

ScenarioHooks EngineScenarioHooks() {
    ScenarioHooks hooks;
#ifdef REELCRAFT_APP_HAS_UI_POINTER
    hooks.click = [](engine::World& world, engine::Object& object, std::string& whyNot) {
        return engine::ui::ClickObject(world, object, whyNot);
    };
#endif
#ifdef REELCRAFT_APP_HAS_ADS
    hooks.configureAds = [](engine::World& world, const Json& config, std::string& error) {
        // Scenario runs repeat frame for frame only with the ad worker inside the frame.
        engine::AdsConfig ads;
        ads.synchronousWorker = true;
        if (!engine::AdsConfig::FromJson(config, ads, error)) return false;
        if (!ads.synchronousWorker) {
            error = "\"synchronousWorker\" stays true in a scenario, so that runs repeat";
            return false;
        }
        engine::AdsService::Of(world).Configure(std::move(ads));
        return true;
    };
    hooks.dumpAds = [](engine::World& world) { return engine::AdsService::Of(world).ToJson(); };
#endif
    return hooks;
}

}  // namespace app
