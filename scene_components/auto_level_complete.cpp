/*
 * Enabling starts a timed routine that reports completion to the shared manager.
 */
#include "scene_components/auto_level_complete.h"

#include "engine/core/registry.h"
#include "flow/game_manager.h"

void AutoLevelComplete::OnEnable() {
    StartRoutine(CompleteAfterDelay());
}

engine::Routine AutoLevelComplete::CompleteAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    // The manager is looked up after the wait, so only one present then is told.
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelComplete();
}

void AutoLevelComplete::Describe(engine::TypeBuilder<AutoLevelComplete>& b) {
    REELCRAFT_FIELD(b, Delay);
}
