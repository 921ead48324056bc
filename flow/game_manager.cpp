#include "flow/game_manager.h"

// The level flow lands with the fishing level; until then outcomes are accepted and ignored.
void gameManager::OnStart() { instance = engine::Ref<gameManager>(this); }
void gameManager::OnLevelComplete() {}
void gameManager::OnLevelFail() {}
