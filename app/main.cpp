/*
 * Sets up the autoplay bot, and the windowed player when REELCRAFT_WINDOW_MODULE is defined, then
 * returns RunCli's exit code.
 */
#include <iostream>

#include "app/autoplay_pilot.h"
#include "app/cli.h"
#include "app/window_module_loader.h"

int main(int argc, char** argv) {
    app::PlayFrontEnds frontEnds;
    frontEnds.autoplay = app::AutoplayFactory(std::cout);
#ifdef REELCRAFT_WINDOW_MODULE
    app::UseWindowModule(frontEnds, REELCRAFT_WINDOW_MODULE);
#endif
    return app::RunCli(argc, argv, frontEnds, app::EngineScenarioHooks(), std::cout, std::cerr);
}
