/*
 * Reads the stored flag once at start and activates at most one of the two objects; a flag changed
 * later has no effect until this component starts again.
 */
#include "flow/start_of_the_game.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

void StartOfTheGame::OnStart() {
    const int demo = world().settings().GetInt(ProgressKeys::kDemo);
    if (demo == 1)
        menu_steps::SetActive(ActualGame, true);
    else if (demo == 0)
        menu_steps::SetActive(DemoGame, true);
}

void StartOfTheGame::Describe(engine::TypeBuilder<StartOfTheGame>& b) {
    REELCRAFT_FIELD(b, ActualGame);
    REELCRAFT_FIELD(b, DemoGame);
}
