/*
 * Enters the flow types into the engine's type registry through one function, RegisterFlowTypes.
 * Components and records are given as a type with its text name, and enums as a type with the
 * names of its values. A new flow type needs its header included above and its own call here.
 */
#include "flow/register_flow.h"

#include "engine/core/registry.h"
#include "flow/auto_task_update.h"
#include "flow/back_key.h"
#include "flow/current_text.h"
#include "flow/demo_btn.h"
#include "flow/demo_controller.h"
#include "flow/dialogue_controllers.h"
#include "flow/dont_destroy.h"
#include "flow/environment_manager.h"
#include "flow/game_controller.h"
#include "flow/game_manager.h"
#include "flow/level_complete_popup.h"
#include "flow/level_manager.h"
#include "flow/loading.h"
#include "flow/main_menu_controller.h"
#include "flow/mode_selection.h"
#include "flow/panel_dimmer.h"
#include "flow/player_position.h"
#include "flow/splash.h"
#include "flow/start_of_the_game.h"
#include "flow/task_controller.h"
#include "flow/task_on_trigger.h"
#include "flow/tutorial.h"

void RegisterFlowTypes() {
    // Bound by reference so that the calls below fill the shared registry; a plain auto would ask
    // for a copy.
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<GameStatus>({"Start", "GamePlaying", "Pause", "GameOver", "LevelComplete"});
    // LevelsData is a plain struct that doesn't derive from Component, so it goes in as a record.
    r.RegisterRecord<LevelsData>("LevelsData");
    r.RegisterComponent<gameManager>("gameManager");
    r.RegisterComponent<LevelCompletePopup>("LevelCompletePopup");
    r.RegisterRecord<BackKeyExit>("BackKeyExit");
    r.RegisterComponent<BackKey>("BackKey");
    r.RegisterComponent<PanelDimmer>("PanelDimmer");
    // Start-up and menus.
    r.RegisterComponent<Splash>("Splash");
    r.RegisterComponent<Loading>("Loading");
    r.RegisterComponent<StartOfTheGame>("StartOfTheGame");
    r.RegisterComponent<DontDestroy>("DontDestroy");
    r.RegisterComponent<DemoController>("DemoController");
    r.RegisterComponent<DemoSound>("DemoSound");
    r.RegisterComponent<DemoBtn>("DemoBtn");
    r.RegisterComponent<Tutorial>("Tutorial");
    r.RegisterComponent<CarTutorial>("CarTutorial");
    r.RegisterComponent<RobotTutorial>("RobotTutorial");
    r.RegisterComponent<DialogueControllers>("DialogueControllers");
    r.RegisterEnum<ShowText>({"Show", "Hide"});
    r.RegisterComponent<CurrentText>("CurrentText");
    r.RegisterComponent<TurnAlert>("TurnAlert");
    r.RegisterComponent<MainMenuController>("MainMenuController");
    r.RegisterComponent<ModeSelection>("ModeSelection");
    r.RegisterComponent<EnvironmentManager>("EnvironmentManager");
    // The names follow the enumerator order, Single at 0 and Multiple at 1. Adding a mode means
    // extending this list and the EnumCount of GamePlayScenes together.
    r.RegisterEnum<GamePlayScenes>({"Single", "Multiple"});
    // The quoted name is a separate literal, so renaming the C++ class leaves it unchanged.
    r.RegisterComponent<levelManager>("levelManager");
    // Task objectives and the coin run.
    r.RegisterComponent<TaskController>("TaskController");
    r.RegisterComponent<AutoTaskUpdate>("AutoTaskUpdate");
    r.RegisterComponent<TaskOnTrigger>("TaskOnTrigger");
    r.RegisterComponent<GameController>("GameController");
    r.RegisterComponent<PlayerPosition>("PlayerPosition");
}
