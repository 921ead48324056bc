#pragma once
// Steps that reach engine modules the runner does not link by itself (pointer clicks, the ad
// networks). Each is optional: a scenario that needs a missing one fails with a clear line.
#include <functional>
#include <string>

#include "app/scenario_json.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

struct ScenarioHooks {
    // A person's click on the button of `object`; false, with the reason, when it cannot happen.
    std::function<bool(engine::World&, engine::Object&, std::string& whyNot)> click;
    // Applies the scenario's "ads" block (an empty object when it has none) before the scene
    // loads.
    std::function<bool(engine::World&, const Json& config, std::string& error)> configureAds;
    // What the simulated ad networks were asked for and what they did.
    std::function<Json(engine::World&)> dumpAds;
};

// The hooks of the engine modules this build has.
ScenarioHooks EngineScenarioHooks();

}  // namespace app
