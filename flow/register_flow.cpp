#include "flow/register_flow.h"

#include "engine/core/registry.h"
#include "flow/game_manager.h"

void RegisterFlowTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<GameStatus>({"Start", "GamePlaying", "Pause", "GameOver", "LevelComplete"});
    r.RegisterRecord<LevelsData>("LevelsData");
    r.RegisterComponent<gameManager>("gameManager");
}
