// Feeds arbitrary bytes to the scenario reader and runs the scenarios that read and are short (at
// most 600 frames) on the real content: a run ends with its exit code, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"
#include "app/type_registration.h"
#include "engine/content/scene_reader.h"
#include "engine/core/log.h"

namespace {

constexpr double kMostFrames = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const app::ScenarioEnvironment environment = [] {
        app::EnsureTypesRegistered();
        app::ScenarioEnvironment made;
        made.hooks = app::EngineScenarioHooks();
        return made;
    }();
    engine::CapturingLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Json document;
    std::string error;
    if (!engine::ParseJsonText(text, "fuzz.json", document, error)) return 0;
    app::Scenario scenario;
    if (!app::ParseScenario(document, scenario, error)) return 0;
    double frames = 0;
    for (const app::ScenarioStep& step : scenario.steps) {
        frames += app::MostFrames(step.action, scenario.dt);
    }
    if (frames > kMostFrames) return 0;
    std::ostringstream out, err;
    app::RunScenario(scenario, "fuzz.json", environment, out, err);
    return 0;
}
