#pragma once
// The level play manager: runs one level of a gameplay scene. It picks the level from the stored
// progress, keeps the time limit, plays the complete and fail sequences, owns the pause, result
// and rewarded-video panel buttons, and leaves the scene through its loading screen. Other
// components report outcomes through OnLevelComplete and OnLevelFail after a live test on
// `instance`; the first outcome of a level wins.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "flow/game_status.h"
#include "flow/levels_data.h"

namespace engine {
class AudioSource;
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class gameManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<gameManager>& b);

    using ObjectRef = engine::Ref<engine::Object>;

    // Extra waits of the loading screen after its first 2 seconds.
    static constexpr float kReloadWait = 2.0f;
    static constexpr float kSelectionWait = 3.0f;
    static constexpr float kMenuWait = 5.0f;
    static constexpr float kAlarmSeconds = 10.0f;

    bool AdFailScenerio = false;
    GameStatus gameStatus = GameStatus::Start;
    engine::Ref<engine::Text> gamePlayTime;
    std::shared_ptr<engine::Sprite> TimeOverSprite;
    std::shared_ptr<engine::Sprite> LoadingAd;
    engine::Ref<engine::Image> GameOverTitile;
    engine::Ref<engine::Image> LoadingTitile;
    engine::Ref<engine::Text> CoinTxt;
    float gameTime = 0;

private:
    float miliseconds = 0;
    float seconds = 0;
    float minutes = 0;

public:
    int LevelNumber = 0;
    int TotalCoinsCount = 0;

private:
    bool isGameOver = false;
    bool IsTimeOver = false;
    bool IsTimeLess = false;
    bool isLevelCompButRetry = false;

public:
    bool IsGameStart = false;

private:
    bool IsLastLevel = false;

public:
    float letterPause = 0.1f;
    engine::Ref<engine::AudioSource> sound;

private:
    std::string objective_text;

public:
    engine::Ref<engine::Text> textComp;

private:
    std::string message;

public:
    std::vector<std::string> StoryTxt;
    ObjectRef hud;
    ObjectRef Story;
    ObjectRef AdScreen;
    ObjectRef timeAlarm;
    ObjectRef Tutorial;
    ObjectRef Controller;
    ObjectRef FadingImg;
    ObjectRef GamePlayCoins;
    ObjectRef TimeUi;
    std::vector<engine::Ref<engine::Canvas>> ControlHuds;
    std::vector<ObjectRef> Dialogs;  // 0 pause, 1 complete, 2 hidden only, 3 failed, 4 revive
    ObjectRef Players;
    std::vector<ObjectRef> Environment;
    std::vector<ObjectRef> EnvironmentBtns;
    static inline engine::Ref<gameManager> instance;
    ObjectRef Loading;
    std::vector<LevelsData> AllLevelsData;

private:
    bool IsCompleted = false;

public:
    ObjectRef CheckInternet;
    ObjectRef PermissionForAd;
    ObjectRef youAreRewarded;
    ObjectRef WatchVideoBtn;

    // ---- outcomes, reported by other components ---------------------------------------------
    void OnLevelComplete();
    void OnLevelFail();
    // The level failed because its clock ran out.
    bool timeIsOver() const { return IsTimeOver; }

    // ---- buttons and events bound in the scene ----------------------------------------------
    void Pause();
    void Resume();
    void Next();
    void Retry();
    void Menu();
    void RodSelection();
    void MapSelection();
    void Setting();
    void OpenUrl(std::string UrlToBeLoaded);
    void CustomTimeScale(float timeScale);
    void OK_Objective();
    void OnInitialStory();
    void OnRevivePopup();
    void OnFailAndRewardComplete();
    void WatchVideo();
    void WatchVideo_yes();
    void WatchVideo_No();
    void RewardSuccessfull();
    void RewardFailed();
    void Ok_CheckInternet();
    void AdReward();
    void buttonClick();
    void onControlsHud(bool IsActive);
    void SetLoadingText();
    void LoadingScreen(std::string SceneName, float TimeToLoad);

    // ---- timed routines -----------------------------------------------------------------------
    engine::Routine TypeText();
    engine::Routine MissionCompleted();
    engine::Routine MissionFailed();
    engine::Routine MissionRevive();
    engine::Routine LoadingWait(std::string SceneName, float TimeToLoad);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // A failed level is skipped by reward at most once per scene, whatever the buttons do.
    bool levelSkipped = false;
    // The screen as it was when a loading screen went up, brought back if the load is refused.
    float timeScaleBeforeLeaving = 1;
    std::vector<bool> dialogsBeforeLeaving;
    bool warnedNoFailEffect = false;

    // The level being played, or null when the scene has no level data.
    const LevelsData* CurrentLevel() const;
    // The number of the last level, as stored in "Level_Number" (0 without level data).
    int LastLevelNumber() const;
    void SetDialog(size_t index, bool active);
    void ShowMap(int stored);
    void RunClock();
    bool CatchIsSecured() const;
    void ShowFailEffect();
    // Called by every way out of the scene before it changes the screen.
    void RememberScreenBeforeLeaving();
    void BackFromRefusedLoad();
};
