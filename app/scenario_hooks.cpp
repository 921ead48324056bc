/*
 * Connects the scenario hooks to the engine's pointer and ad modules. The functions capture
 * nothing and work on the world passed to them, so the returned hooks can be copied and kept
 * freely.
 */
#include "app/scenario_hooks.h"

#include <utility>

#include "engine/ads/ads_config.h"
#include "engine/ads/ads_service.h"
#include "engine/ui/pointer.h"

namespace app {

ScenarioHooks EngineScenarioHooks() {
    ScenarioHooks hooks;
    hooks.click = [](engine::World& world, engine::Object& object, std::string& whyNot) {
        return engine::ui::ClickObject(world, object, whyNot);
    };
    hooks.configureAds = [](engine::World& world, const Json& config, std::string& error) {
        // Scenario runs repeat frame for frame only with the ad worker inside the frame.
        engine::AdsConfig ads;
        ads.synchronousWorker = true;
        if (!engine::AdsConfig::FromJson(config, ads, error)) return false;
        // Tested after FromJson, which gets the same struct and may have changed the flag. A
        // refused block does not reach Configure.
        if (!ads.synchronousWorker) {
            error = "\"synchronousWorker\" stays true in a scenario, so that runs repeat";
            return false;
        }
        engine::AdsService::Of(world).Configure(std::move(ads));
        return true;
    };
    hooks.dumpAds = [](engine::World& world) { return engine::AdsService::Of(world).ToJson(); };
    return hooks;
}

}  // namespace app
