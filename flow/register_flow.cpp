#include "flow/register_flow.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "flow/back_key.h"
#include "flow/game_manager.h"
#include "flow/panel_dimmer.h"

void RegisterFlowTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<GameStatus>({"Start", "GamePlaying", "Pause", "GameOver", "LevelComplete"});
    r.RegisterRecord<LevelsData>("LevelsData")
        .Field("IfLevelConsistTime", &LevelsData::IfLevelConsistTime)
        .Field("LevelsTime", &LevelsData::LevelsTime);
    r.RegisterComponent<gameManager>("gameManager")
        .Field("AdFailScenerio", &gameManager::AdFailScenerio)
        .Field("gameStatus", &gameManager::gameStatus)
        .Field("gamePlayTime", &gameManager::gamePlayTime)
        .Field("TimeOverSprite", &gameManager::TimeOverSprite)
        .Field("LoadingAd", &gameManager::LoadingAd)
        .Field("GameOverTitile", &gameManager::GameOverTitile)
        .Field("LoadingTitile", &gameManager::LoadingTitile)
        .Field("CoinTxt", &gameManager::CoinTxt)
        .Field("gameTime", &gameManager::gameTime)
        .Field("miliseconds", &gameManager::miliseconds)
        .Field("seconds", &gameManager::seconds)
        .Field("minutes", &gameManager::minutes)
        .Field("LevelNumber", &gameManager::LevelNumber)
        .Field("TotalCoinsCount", &gameManager::TotalCoinsCount)
        .Field("isGameOver", &gameManager::isGameOver)
        .Field("IsTimeOver", &gameManager::IsTimeOver)
        .Field("IsTimeLess", &gameManager::IsTimeLess)
        .Field("isLevelCompButRetry", &gameManager::isLevelCompButRetry)
        .Field("IsGameStart", &gameManager::IsGameStart)
        .Field("IsLastLevel", &gameManager::IsLastLevel)
        .Field("letterPause", &gameManager::letterPause)
        .Field("sound", &gameManager::sound)
        .Field("objective_text", &gameManager::objective_text)
        .Field("textComp", &gameManager::textComp)
        .Field("message", &gameManager::message)
        .Field("StoryTxt", &gameManager::StoryTxt)
        .Field("hud", &gameManager::hud)
        .Field("Story", &gameManager::Story)
        .Field("AdScreen", &gameManager::AdScreen)
        .Field("timeAlarm", &gameManager::timeAlarm)
        .Field("Tutorial", &gameManager::Tutorial)
        .Field("Controller", &gameManager::Controller)
        .Field("FadingImg", &gameManager::FadingImg)
        .Field("GamePlayCoins", &gameManager::GamePlayCoins)
        .Field("TimeUi", &gameManager::TimeUi)
        .Field("ControlHuds", &gameManager::ControlHuds)
        .Field("Dialogs", &gameManager::Dialogs)
        .Field("Players", &gameManager::Players)
        .Field("Environment", &gameManager::Environment)
        .Field("EnvironmentBtns", &gameManager::EnvironmentBtns)
        .Field("Loading", &gameManager::Loading)
        .Field("AllLevelsData", &gameManager::AllLevelsData)
        .Field("IsCompleted", &gameManager::IsCompleted)
        .Field("CheckInternet", &gameManager::CheckInternet)
        .Field("PermissionForAd", &gameManager::PermissionForAd)
        .Field("youAreRewarded", &gameManager::youAreRewarded)
        .Field("WatchVideoBtn", &gameManager::WatchVideoBtn)
        .Operation("OnLevelComplete", &gameManager::OnLevelComplete)
        .Operation("OnLevelFail", &gameManager::OnLevelFail)
        .Operation("Pause", &gameManager::Pause)
        .Operation("Resume", &gameManager::Resume)
        .Operation("Next", &gameManager::Next)
        .Operation("Retry", &gameManager::Retry)
        .Operation("Menu", &gameManager::Menu)
        .Operation("RodSelection", &gameManager::RodSelection)
        .Operation("MapSelection", &gameManager::MapSelection)
        .Operation("Setting", &gameManager::Setting)
        .Operation("OpenUrl", &gameManager::OpenUrl)
        .Operation("CustomTimeScale", &gameManager::CustomTimeScale)
        .Operation("OK_Objective", &gameManager::OK_Objective)
        .Operation("OnInitialStory", &gameManager::OnInitialStory)
        .Operation("OnRevivePopup", &gameManager::OnRevivePopup)
        .Operation("OnFailAndRewardComplete", &gameManager::OnFailAndRewardComplete)
        .Operation("WatchVideo", &gameManager::WatchVideo)
        .Operation("WatchVideo_yes", &gameManager::WatchVideo_yes)
        .Operation("WatchVideo_No", &gameManager::WatchVideo_No)
        .Operation("RewardSuccessfull", &gameManager::RewardSuccessfull)
        .Operation("RewardFailed", &gameManager::RewardFailed)
        .Operation("Ok_CheckInternet", &gameManager::Ok_CheckInternet)
        .Operation("AdReward", &gameManager::AdReward)
        .Operation("buttonClick", &gameManager::buttonClick)
        .Operation("onControlsHud", &gameManager::onControlsHud)
        .Operation("SetLoadingText", &gameManager::SetLoadingText)
        .Operation("LoadingScreen", &gameManager::LoadingScreen);
    r.RegisterRecord<BackKeyExit>("BackKeyExit")
        .Field("panel", &BackKeyExit::panel)
        .Field("button", &BackKeyExit::button);
    r.RegisterComponent<BackKey>("BackKey")
        .Field("exits", &BackKey::exits)
        .Field("onBackInPlay", &BackKey::onBackInPlay)
        .Operation("Back", &BackKey::Back);
    r.RegisterComponent<PanelDimmer>("PanelDimmer")
        .Field("dim", &PanelDimmer::dim)
        .Field("panels", &PanelDimmer::panels);
}
