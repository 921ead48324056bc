#include <iostream>

#include "app/autoplay_pilot.h"
#include "app/cli.h"

#ifdef REELCRAFT_HAS_FRONTEND
#include "frontend/window_player.h"
#endif

int main(int argc, char** argv) {
    app::PlayFrontEnds frontEnds;
    frontEnds.autoplay = app::AutoplayFactory(std::cout);
#ifdef REELCRAFT_HAS_FRONTEND
    frontEnds.window = frontend::RunWindowPlayer;
    frontEnds.canOpenWindow = frontend::CanOpenWindow;
#endif
    return app::RunCli(argc, argv, frontEnds, app::EngineScenarioHooks(), std::cout, std::cerr);
}
