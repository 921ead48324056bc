#include "flow/register_flow.h"

#include "engine/core/registry.h"
#include "flow/back_key.h"
#include "flow/game_manager.h"
#include "flow/panel_dimmer.h"

void RegisterFlowTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<GameStatus>({"Start", "GamePlaying", "Pause", "GameOver", "LevelComplete"});
    r.RegisterRecord<LevelsData>("LevelsData");
    r.RegisterComponent<gameManager>("gameManager");
    r.RegisterRecord<BackKeyExit>("BackKeyExit");
    r.RegisterComponent<BackKey>("BackKey");
    r.RegisterComponent<PanelDimmer>("PanelDimmer");
}
