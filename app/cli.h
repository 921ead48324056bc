#pragma once
// The reelcraft command line: `reelcraft scenario FILE` and `reelcraft play`.
#include <iosfwd>

#include "app/play_command.h"
#include "app/scenario_hooks.h"

namespace app {

// Exit codes: what the subcommand returns; 0 for --help; 2 for a command line that does not parse.
int RunCli(int argc, const char* const* argv, const PlayFrontEnds& frontEnds,
           const ScenarioHooks& scenarioHooks, std::ostream& out, std::ostream& err);

}  // namespace app
