#pragma once
// Plugs the windowed player into `reelcraft play` from its module beside the executable; the
// module (and the window libraries it needs) is opened the first time a window is asked about.
#include <string>

#include "app/play_command.h"

namespace app {

// `moduleName` is the module's file name, looked up in the executable's folder.
void UseWindowModule(PlayFrontEnds& frontEnds, std::string moduleName);

}  // namespace app
