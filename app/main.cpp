#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) {
    // The windowed player and the autoplay bot plug in here once they exist.
    const app::PlayFrontEnds frontEnds;
    return app::RunCli(argc, argv, frontEnds, app::EngineScenarioHooks(), std::cout, std::cerr);
}
