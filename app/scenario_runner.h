#pragma once
// Runs a scenario headless and deterministically: a fresh world with in-memory settings, a fixed
// frame time and a seeded random source. Dump lines go to `out`, one JSON object per line; game
// log lines and the one error line of a failed run go to `err`. Returns the exit code: 0 when
// every step ran, 1 otherwise.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/scenario.h"
#include "app/scenario_hooks.h"

namespace app {

struct ScenarioEnvironment {
    std::filesystem::path contentDir = REELCRAFT_CONTENT_DIR;
    ScenarioHooks hooks;
};

// `label` names the scenario in error lines (usually its file name).
int RunScenario(const Scenario& scenario, const std::string& label,
                const ScenarioEnvironment& environment, std::ostream& out, std::ostream& err);
int RunScenarioText(std::string_view text, const std::string& label,
                    const ScenarioEnvironment& environment, std::ostream& out, std::ostream& err);
int RunScenarioFile(const std::filesystem::path& file, const ScenarioEnvironment& environment,
                    std::ostream& out, std::ostream& err);

}  // namespace app
