/*
 * Runs one level of the gameplay scene as a state machine on `gameStatus`. OnCreate picks map and
 * level from the settings store, OnStart opens play, and OnUpdate counts the clock down on timed
 * levels. OnLevelComplete and OnLevelFail accept just the first outcome and hand over to routines
 * that show the result dialogs after waits; a completion or a rewarded skip writes the next level
 * number to the store. The result buttons go through LoadingWait, and a reloaded gameplay scene
 * reads that number back. Before leaving they record the screen, because a refused load restores
 * it.
 */
#include "flow/game_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/progress_keys.h"

namespace {

constexpr std::string_view kTimerAnimation = "Timer Txt Anim";
// One more than the highest index used: 0 pause, 1 completed, 3 failed, 4 revive.
constexpr int kRequiredDialogs = 5;

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

// The byte length of the UTF-8 sequence that starts with `lead`, so typing never shows half a
// character.
size_t Utf8Length(unsigned char lead) {
    // Tested from the longest down, since each bound also admits the longer leads: 0xC3 gives 2,
    // 0xE2 gives 3, 0x41 gives 1. A stray continuation byte such as 0xA9 also gives 1, so the
    // caller always moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// ---- creation and the first frame --------------------------------------------------------------

void gameManager::OnCreate() {
    engine::Settings& store = world().settings();
    ShowMap(store.GetInt(ProgressKeys::kEnvironment));
    gameStatus = GameStatus::Start;
    // First launch only: the level is written as 1 before it is read back below, and the flag
    // keeps the tutorial from opening again.
    if (store.GetInt(ProgressKeys::kFirstPlay) == 0) {
        store.SetInt(ProgressKeys::kLevelNumber, 1);
        SetActive(Tutorial, true);
        SetActive(GamePlayCoins, false);
        store.SetInt(ProgressKeys::kFirstPlay, 1);
    }
    world().time().timeScale = 1;
    world().platform().targetFrameRate = 60;
    TotalCoinsCount = store.GetInt(ProgressKeys::kCash);
    if (engine::Text* coins = CoinTxt.Get()) coins->SetText(std::to_string(TotalCoinsCount));

    // The store outlives content changes and reads 0 when absent, so the stored level is only a
    // wish: the index always names a level the scene has.
    const int stored = store.GetInt(ProgressKeys::kLevelNumber);
    const int levels = static_cast<int>(AllLevelsData.size());
    // Clamped before the step down to an index, so that the lowest int cannot overflow.
    if (levels == 0) {
        // With no list there is no upper bound; 0 or less becomes index 0, and 7 becomes 6.
        LevelNumber = std::max(stored, 1) - 1;
        engine::LogWarning("gameManager: AllLevelsData is empty; the level has no time limit");
    } else {
        // Stored numbers start at 1, indices at 0. With 10 levels, 4 gives index 3 silently, 12
        // gives index 9 and is rewritten as 10, and 0 gives index 0 and is rewritten as 1.
        LevelNumber = std::clamp(stored, 1, levels) - 1;
        if (LevelNumber + 1 != stored) {
            engine::LogWarning(fmt::format(
                "gameManager: stored Level_Number {} is outside the {} levels; playing level {}",
                stored, levels, LevelNumber + 1));
            // Stored as played, so the next scene neither warns again nor plays another level.
            store.SetInt(ProgressKeys::kLevelNumber, LevelNumber + 1);
        }
    }

    // The first manager keeps the handle; OnDestroy clears it only for that one.
    if (!instance) instance = this;
    world().analytics().CustomEvent("Game Play Scene");
}

void gameManager::OnStart() {
    world().time().timeScale = 1;
    IsCompleted = false;
    if (static_cast<int>(Dialogs.size()) < kRequiredDialogs)
        engine::LogWarning(fmt::format(
            "gameManager: Dialogs holds {} entries, {} are needed; the missing dialogs are skipped",
            Dialogs.size(), kRequiredDialogs));
    for (const ObjectRef& dialog : Dialogs) SetActive(dialog, false);
    SetActive(TimeUi, false);
    IsGameStart = true;
    world().time().timeScale = 1;

    // OnInitialStory opens the story and hides the controls; OK_Objective, called further down in
    // this same method, closes it again and starts play. Swapped, the story would stay open over a
    // running level.
    OnInitialStory();

    engine::AudioService::Of(world()).SetListenerVolume(1);
    // SoundsManager: Play_Sound(GamePlayMusic), then SoundBehaviour and MusicBehaviour.

    OK_Objective();

    // Every third level by the number actually played, which is the stored one unless it was
    // out of range.
    if ((LevelNumber + 1) % 3 == 0) {
        // LevelNumber is an index, hence the + 1: index 2 is level 3 and sets the flag, index 3 is
        // level 4 and does not.
        if (ImageFillController* meter = ImageFillController::instance.Get())
            meter->moveChildImage = true;
    }
}

void gameManager::OnDestroy() {
    if (instance.id() == entityId()) instance.Reset();
}

void gameManager::ShowMap(int stored) {
    // Without a map there is no shore to land a fish on, so a stale index is clamped into the
    // scene's maps, as a stored level is into its levels.
    const int maps = static_cast<int>(Environment.size());
    // With 3 maps, a stored 5 shows map 2 and -1 shows map 0. With no maps the value passes
    // through, and the range tests below guard both lists, whose lengths may differ.
    const int index = maps > 0 ? std::clamp(stored, 0, maps - 1) : stored;
    if (index != stored)
        engine::LogWarning(fmt::format(
            "gameManager: stored Environment {} is outside the {} maps of this scene; showing "
            "map {}",
            stored, maps, index));
    if (index >= 0 && index < maps) SetActive(Environment[index], true);
    if (index >= 0 && index < static_cast<int>(EnvironmentBtns.size()))
        SetActive(EnvironmentBtns[index], true);
}

void gameManager::OnInitialStory() {
    onControlsHud(false);
    // A level without a story text gets an empty one, for which TypeText clears the label and
    // types nothing.
    objective_text = LevelNumber >= 0 && LevelNumber < static_cast<int>(StoryTxt.size())
                         ? StoryTxt[LevelNumber]
                         : std::string();
    SetActive(Story, true);
    SetActive(hud, false);
    StartRoutine(TypeText());
}

void gameManager::OK_Objective() {
    // Play starts once per level; a stray press after an outcome must not revive it.
    if (gameStatus != GameStatus::Start) return;
    if (const LevelsData* level = CurrentLevel()) gameTime = level->LevelsTime;
    IsGameStart = true;
    SetActive(Story, false);
    SetActive(hud, true);
    onControlsHud(true);
    gameStatus = GameStatus::GamePlaying;
    // MobAdsNetwork: ShowBanner, then HideCustomBanner.
    buttonClick();
}

void gameManager::onControlsHud(bool IsActive) {
    for (const engine::Ref<engine::Canvas>& canvas : ControlHuds)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(IsActive);
    SetActive(Controller, IsActive);
}

// Types `message` one character per letterPause. The text component and the sound are looked up
// again after each wait because either may be gone by then.
engine::Routine gameManager::TypeText() {
    co_await engine::WaitSeconds{0.2f};
    message = objective_text;
    if (engine::Text* text = textComp.Get()) text->SetText("");
    std::string typed;
    for (size_t i = 0; i < message.size();) {
        // Cut to the bytes left, so a sequence broken off at the end of the text cannot push `i`
        // past it.
        const size_t length =
            std::min(Utf8Length(static_cast<unsigned char>(message[i])), message.size() - i);
        typed.append(message, i, length);
        i += length;
        if (engine::Text* text = textComp.Get()) text->SetText(typed);
        if (engine::AudioSource* click = sound.Get()) click->Play();
        co_await engine::WaitSeconds{letterPause};
    }
}

// ---- the clock ----------------------------------------------------------------------------------

const LevelsData* gameManager::CurrentLevel() const {
    // Null only when the list is empty. After a completion LevelNumber already names the next
    // level, so this returns that level's data; OnUpdate's status test keeps the clock from using
    // it.
    if (AllLevelsData.empty()) return nullptr;
    return &AllLevelsData[std::clamp(LevelNumber, 0, static_cast<int>(AllLevelsData.size()) - 1)];
}

int gameManager::LastLevelNumber() const {
    return static_cast<int>(AllLevelsData.size());
}

void gameManager::OnUpdate() {
    const LevelsData* level = CurrentLevel();
    // The clock needs a timed level and active play. Pause stops it twice over, by status and by
    // IsGameStart, and an outcome stops it by status.
    if (level && level->IfLevelConsistTime && IsGameStart &&
        gameStatus == GameStatus::GamePlaying && !CatchIsSecured())
        RunClock();
}

bool gameManager::CatchIsSecured() const {
    // From the safe hand on the fish cannot get away: it is landed, and the clock has no say.
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    return sequencer && sequencer->FishIsInSafeHand;
}

// One frame of the countdown: take off the elapsed time, redraw, then test for time out and for
// the alarm. `gameTime` holds the seconds left; minutes, seconds and miliseconds exist for
// display.
void gameManager::RunClock() {
    SetActive(TimeUi, true);
    if (gameTime > 0) {
        gameTime -= world().time().deltaTime;
        // The last frame overshoots below 0; the clock then reads 00:00 rather than -1:59.
        const float shown = std::max(gameTime, 0.0f);
        // 75.4 seconds left gives floor(1.26) = 1 minute and floor(75.4 - 60) = 15 seconds, shown
        // as 01:15.
        minutes = std::floor(shown / 60);
        seconds = std::floor(shown - minutes * 60);
        miliseconds += world().time().deltaTime * 100;
        if (engine::Text* clock = gamePlayTime.Get()) {
            char buffer[48];
            const auto end = fmt::format_to_n(buffer, sizeof buffer, "{:02.0f}:{:02.0f}:{:02.0f}",
                                              minutes, seconds, miliseconds)
                                 .out;
            clock->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        }
        // A running counter to 90, not the real hundredths.
        if (miliseconds > 90) miliseconds = 0;
    }
    if (gameTime <= 0 && !isGameOver && !IsCompleted) {
        seconds = minutes = miliseconds = 0;
        // Both orders matter: IsTimeOver must be set before MissionFailed picks the title, and
        // isGameOver only after OnLevelFail, which returns at once when it is already true.
        IsTimeOver = true;
        OnLevelFail();
        SetActive(timeAlarm, false);
        isGameOver = true;
    }
    // IsTimeLess makes the alarm and its animation start once, on the first frame at or under the
    // threshold, instead of restarting each frame.
    if (gameTime <= kAlarmSeconds && !IsTimeLess && !IsCompleted) {
        SetActive(timeAlarm, true);
        if (engine::Text* clock = gamePlayTime.Get()) {
            if (auto* animation = clock->object().GetComponent<engine::ClipAnimation>())
                animation->Play(kTimerAnimation);
        }
        IsTimeLess = true;
    } else if (gameTime > kAlarmSeconds) {
        SetActive(timeAlarm, false);
    }
    if (IsCompleted) SetActive(timeAlarm, false);
}

// ---- outcomes
// -------------------------------------------------------------------------------------

void gameManager::OnLevelComplete() {
    // Accepts one outcome per level: the status moves off GamePlaying at once, so a later
    // completion or failure is turned away while the routine is still waiting.
    if (gameStatus != GameStatus::GamePlaying || IsCompleted) return;
    gameStatus = GameStatus::LevelComplete;
    StartRoutine(MissionCompleted());
    // RateUs: CheckForRateUs.
    IsCompleted = true;
}

// Shows the result in steps: play is hidden now, dialog 1 opens after 1 + 1.25 = 2.25 seconds, and
// progress is stored right with it, so leaving the scene sooner leaves the stored level as it was.
engine::Routine gameManager::MissionCompleted() {
    SetActive(hud, false);
    onControlsHud(false);
    world().time().timeScale = 1;
    SetActive(Players, false);
    if (!AdFailScenerio) SetActive(AdScreen, true);
    // SoundsManager: Play_Sound(LevelComplete).
    co_await engine::WaitSeconds{1.0f};

    // MobAdsNetwork: ShowInterstitial, then hide AdScreen.
    co_await engine::WaitSeconds{1.25f};

    SetDialog(1, true);
    // With 10 levels, finishing index 3 moves to index 4, unlocks it and stores 5. Finishing index
    // 9 fails the test 9 < 9, so nothing is stored and IsLastLevel is set.
    if (LevelNumber < LastLevelNumber() - 1) {
        ++LevelNumber;
        engine::Settings& store = world().settings();
        store.SetInt(
            ProgressKeys::LevelUnlockKey(store.GetInt(ProgressKeys::kSceneNumber), LevelNumber), 1);
        // Derived from the index so a stale stored number cannot drift from the level played.
        store.SetInt(ProgressKeys::kLevelNumber, LevelNumber + 1);
    } else {
        IsLastLevel = true;
    }
    // Tells Retry that LevelNumber has moved past the level just played. On the last level it has
    // not, which is why Retry tests IsLastLevel first.
    isLevelCompButRetry = true;
    co_await engine::WaitSeconds{0.25f};

    world().analytics().CustomEvent("Level Completed");
}

void gameManager::OnLevelFail() {
    // The first failure wins; after a completion, during a pause or after an earlier failure the
    // call does nothing.
    if (gameStatus != GameStatus::GamePlaying || IsCompleted || isGameOver) return;
    // SoundsManager: PlayVibration.
    ShowFailEffect();
    gameStatus = GameStatus::GameOver;
    StartRoutine(MissionFailed());
}

void gameManager::ShowFailEffect() {
    engine::Camera* camera = engine::Camera::Main(world());
    // Found by position, not by name: child 0 of the main camera's object. A scene without it
    // still fails the level, with one warning.
    engine::Object* effect = camera ? camera->object().GetChild(0) : nullptr;
    if (effect) {
        effect->SetActive(true);
    } else if (!warnedNoFailEffect) {
        warnedNoFailEffect = true;
        engine::LogWarning("gameManager: the main camera has no fail effect child to show");
    }
}

// Dialog 3 opens after 1 + 2 = 3 seconds, or after 5 when the ad screen is shown first.
engine::Routine gameManager::MissionFailed() {
    onControlsHud(false);
    world().time().timeScale = 1;
    if (IsTimeOver) {
        if (engine::Image* title = GameOverTitile.Get()) {
            title->sprite = TimeOverSprite;
            title->SetNativeSize();
        }
    }
    // SoundsManager: Play_Sound(LevelFail).
    co_await engine::WaitSeconds{1.0f};

    // After a time-out this is already true; for other failures it becomes true here, a second
    // late, and until then the GameOver status blocks further outcomes.
    isGameOver = true;
    SetActive(hud, false);
    co_await engine::WaitSeconds{2.0f};

    if (!AdFailScenerio) {
        SetActive(AdScreen, true);
        co_await engine::WaitSeconds{2.0f};
    }

    // MobAdsNetwork: ShowInterstitial, then hide AdScreen.
    SetDialog(3, true);
    world().analytics().CustomEvent("Level Failed");
}

void gameManager::OnRevivePopup() {
    StartRoutine(MissionRevive());
}

engine::Routine gameManager::MissionRevive() {
    // SoundsManager: PlayVibration.
    world().time().timeScale = 1;
    co_await engine::WaitSeconds{1.0f};
    SetActive(hud, false);
    SetDialog(4, true);
    co_await engine::WaitSeconds{0.25f};
}

void gameManager::OnFailAndRewardComplete() {
    // Only a failed level is skipped; after a completion the next level is already unlocked.
    if (gameStatus != GameStatus::GameOver || levelSkipped) return;
    // Latched so a repeated reward call cannot skip two levels.
    levelSkipped = true;
    const int levels = LastLevelNumber();
    // The last level has nowhere to skip to: it stays selected.
    if (LevelNumber >= levels - 1) {
        if (levels > 0) world().settings().SetInt(ProgressKeys::kLevelNumber, levels);
        IsLastLevel = true;
        return;
    }
    // Failing level 4 is index 3: it becomes 4, that level is unlocked and 5 is stored, which the
    // next OnCreate reads.
    ++LevelNumber;
    engine::Settings& store = world().settings();
    store.SetInt(
        ProgressKeys::LevelUnlockKey(store.GetInt(ProgressKeys::kSceneNumber), LevelNumber), 1);
    store.SetInt(ProgressKeys::kLevelNumber, LevelNumber + 1);
}

void gameManager::SetDialog(size_t index, bool active) {
    // A missing dialog is skipped, so a short list costs a popup, not an out-of-range access.
    if (index < Dialogs.size()) SetActive(Dialogs[index], active);
}

// ---- pause and the result buttons
// -----------------------------------------------------------------

void gameManager::Pause() {
    // An outcome cannot be paused, so Resume can return to GamePlaying without reviving a finished
    // level.
    if (gameStatus != GameStatus::Start && gameStatus != GameStatus::GamePlaying) return;
    buttonClick();
    gameStatus = GameStatus::Pause;
    world().time().timeScale = 0;
    IsGameStart = false;
    SetDialog(0, true);
    SetActive(hud, false);
}

void gameManager::Resume() {
    if (gameStatus != GameStatus::Pause) return;
    gameStatus = GameStatus::GamePlaying;
    buttonClick();
    world().time().timeScale = 1;
    SetDialog(0, false);
    SetActive(hud, true);
    IsGameStart = true;
    // MobAdsNetwork: ShowBanner, then HideCustomBanner.
}

void gameManager::Retry() {
    // Must come before the time scale is set: from the pause dialog it records 0, which a refused
    // load then restores.
    RememberScreenBeforeLeaving();
    engine::Settings& store = world().settings();
    if (IsLastLevel) {
        if (LastLevelNumber() > 0) store.SetInt(ProgressKeys::kLevelNumber, LastLevelNumber());
    } else if (isLevelCompButRetry && LevelNumber < LastLevelNumber()) {
        // Completing stepped the progress on; playing the same level again steps it back.
        --LevelNumber;
        // After finishing level 4 the index was 4 and 5 was stored; now they are 3 and 4 again.
        // The unlock of the next level stays.
        store.SetInt(
            ProgressKeys::LevelUnlockKey(store.GetInt(ProgressKeys::kSceneNumber), LevelNumber), 1);
        store.SetInt(ProgressKeys::kLevelNumber, LevelNumber + 1);
        // Stepped back once: a second Retry before the scene reloads must not step back again.
        isLevelCompButRetry = false;
        world().time().timeScale = 1;
    }
    buttonClick();
    world().time().timeScale = 1;
    StartRoutine(LoadingWait(world().activeScene().name, kReloadWait));
    world().time().timeScale = 1;
}

// No level arithmetic: MissionCompleted or OnFailAndRewardComplete has already stored the level to
// play, and the reloaded scene reads it.
void gameManager::Next() {
    RememberScreenBeforeLeaving();
    buttonClick();
    StartRoutine(LoadingWait(world().activeScene().name, kReloadWait));
    world().time().timeScale = 1;
}

void gameManager::RodSelection() {
    RememberScreenBeforeLeaving();
    buttonClick();
    StartRoutine(LoadingWait("03_RodSelection", kSelectionWait));
    world().time().timeScale = 1;
}

void gameManager::MapSelection() {
    RememberScreenBeforeLeaving();
    buttonClick();
    StartRoutine(LoadingWait("EnvSelection", kSelectionWait));
    world().time().timeScale = 1;
}

void gameManager::Menu() {
    RememberScreenBeforeLeaving();
    buttonClick();
    world().time().timeScale = 1;
    StartRoutine(LoadingWait("02_MainMenu", kMenuWait));
}

void gameManager::Setting() {
    // SoundsManager: SettingsPanel.
}

void gameManager::buttonClick() {
    // SoundsManager: Play_Sound(ButtonSound).
}

void gameManager::OpenUrl(std::string UrlToBeLoaded) {
    world().platform().OpenURL(std::move(UrlToBeLoaded));
}

void gameManager::CustomTimeScale(float timeScale) {
    world().time().timeScale = timeScale;
}

// ---- the rewarded-video permission panel
// ----------------------------------------------------------

void gameManager::WatchVideo() {
    // Time stands still while the panel is open; WatchVideo_No and RewardSuccessfull set it going
    // again.
    SetActive(PermissionForAd, true);
    world().time().timeScale = 0;
}

void gameManager::WatchVideo_yes() {
    // Online, nothing changes here: the permission panel stays and time stays stopped. Offline the
    // panel gives way to the connection notice, which Ok_CheckInternet closes.
    if (world().platform().IsOnline()) return;
    SetActive(CheckInternet, true);
    SetActive(PermissionForAd, false);
}

void gameManager::WatchVideo_No() {
    SetActive(PermissionForAd, false);
    SetActive(CheckInternet, false);
    world().time().timeScale = 1;
}

void gameManager::RewardSuccessfull() {
    SetActive(PermissionForAd, false);
    AdReward();
    world().time().timeScale = 1;
}

void gameManager::AdReward() {
    SetActive(youAreRewarded, true);
    world().time().timeScale = 1;
    SetActive(WatchVideoBtn, false);
}

void gameManager::RewardFailed() {
    SetActive(CheckInternet, true);
    world().time().timeScale = 0;
}

void gameManager::Ok_CheckInternet() {
    SetActive(CheckInternet, false);
    world().time().timeScale = 1;
}

// ---- the loading screen
// ---------------------------------------------------------------------------

void gameManager::LoadingScreen(std::string SceneName, float TimeToLoad) {
    RememberScreenBeforeLeaving();
    StartRoutine(LoadingWait(std::move(SceneName), TimeToLoad));
}

void gameManager::SetLoadingText() {
    // Offline the scene's own title stays. The native size is applied anew because the two sprites
    // may differ in size.
    if (!world().platform().IsOnline()) return;
    if (engine::Image* title = LoadingTitile.Get()) {
        title->sprite = LoadingAd;
        title->SetNativeSize();
    }
}

// The shared way out for the leaving buttons. SceneName is taken by value because the routine
// reads it after its waits, when a caller's string could be gone. The whole wait is 2 seconds plus
// TimeToLoad.
engine::Routine gameManager::LoadingWait(std::string SceneName, float TimeToLoad) {
    SetActive(Loading, true);
    SetLoadingText();
    co_await engine::WaitSeconds{2.0f};
    // MobAdsNetwork: HideBanner.
    co_await engine::WaitSeconds{TimeToLoad};
    // MobAdsNetwork: ShowBanner, unless SceneName is "08_GamePlay", "09_StoryMode" or
    // "10_EquestrainMode".
    if (world().LoadScene(SceneName)) {
        // A load replaces the scene at the end of this frame, and this routine with it; still
        // running a frame later means its content was refused.
        co_await engine::NextFrame{};
    }
    // The engine has named the scene in its error line; the player gets the screen back.
    BackFromRefusedLoad();
}

void gameManager::RememberScreenBeforeLeaving() {
    // A second button pressed under the loading screen must not take the loading screen itself
    // for the screen to come back to.
    if (const engine::Object* loading = Loading.Get(); loading && loading->activeSelf()) return;
    timeScaleBeforeLeaving = world().time().timeScale;
    dialogsBeforeLeaving.assign(Dialogs.size(), false);
    for (size_t i = 0; i < Dialogs.size(); ++i) {
        const engine::Object* dialog = Dialogs[i].Get();
        dialogsBeforeLeaving[i] = dialog && dialog->activeSelf();
    }
}

void gameManager::BackFromRefusedLoad() {
    SetActive(Loading, false);
    // Turns on what was open and leaves the rest alone. Menu pressed in the pause dialog records
    // dialog 0 and time scale 0, so a refused load puts the player back in the paused game.
    for (size_t i = 0; i < dialogsBeforeLeaving.size(); ++i)
        if (dialogsBeforeLeaving[i]) SetDialog(i, true);
    world().time().timeScale = timeScaleBeforeLeaving;
}

// Values the code here assigns while running are registered with State, those it never assigns
// with the field macro. levelSkipped, warnedNoFailEffect and the screen remembered before leaving
// are left out.
void gameManager::Describe(engine::TypeBuilder<gameManager>& b) {
    REELCRAFT_FIELD(b, AdFailScenerio);
    b.State("gameStatus", &gameManager::gameStatus);
    REELCRAFT_FIELD(b, gamePlayTime);
    REELCRAFT_FIELD(b, TimeOverSprite);
    REELCRAFT_FIELD(b, LoadingAd);
    REELCRAFT_FIELD(b, GameOverTitile);
    REELCRAFT_FIELD(b, LoadingTitile);
    REELCRAFT_FIELD(b, CoinTxt);
    b.State("gameTime", &gameManager::gameTime);
    b.State("miliseconds", &gameManager::miliseconds);
    b.State("seconds", &gameManager::seconds);
    b.State("minutes", &gameManager::minutes);
    b.State("LevelNumber", &gameManager::LevelNumber);
    b.State("TotalCoinsCount", &gameManager::TotalCoinsCount);
    b.State("isGameOver", &gameManager::isGameOver);
    b.State("IsTimeOver", &gameManager::IsTimeOver);
    b.State("IsTimeLess", &gameManager::IsTimeLess);
    b.State("isLevelCompButRetry", &gameManager::isLevelCompButRetry);
    b.State("IsGameStart", &gameManager::IsGameStart);
    b.State("IsLastLevel", &gameManager::IsLastLevel);
    REELCRAFT_FIELD(b, letterPause);
    REELCRAFT_FIELD(b, sound);
    b.State("objective_text", &gameManager::objective_text);
    REELCRAFT_FIELD(b, textComp);
    b.State("message", &gameManager::message);
    REELCRAFT_FIELD(b, StoryTxt);
    REELCRAFT_FIELD(b, hud);
    REELCRAFT_FIELD(b, Story);
    REELCRAFT_FIELD(b, AdScreen);
    REELCRAFT_FIELD(b, timeAlarm);
    REELCRAFT_FIELD(b, Tutorial);
    REELCRAFT_FIELD(b, Controller);
    REELCRAFT_FIELD(b, FadingImg);
    REELCRAFT_FIELD(b, GamePlayCoins);
    REELCRAFT_FIELD(b, TimeUi);
    REELCRAFT_FIELD(b, ControlHuds);
    REELCRAFT_FIELD(b, Dialogs);
    REELCRAFT_FIELD(b, Players);
    REELCRAFT_FIELD(b, Environment);
    REELCRAFT_FIELD(b, EnvironmentBtns);
    REELCRAFT_FIELD(b, Loading);
    REELCRAFT_FIELD(b, AllLevelsData);
    b.State("IsCompleted", &gameManager::IsCompleted);
    REELCRAFT_FIELD(b, CheckInternet);
    REELCRAFT_FIELD(b, PermissionForAd);
    REELCRAFT_FIELD(b, youAreRewarded);
    REELCRAFT_FIELD(b, WatchVideoBtn);
    b.Operation("OnLevelComplete", &gameManager::OnLevelComplete);
    b.Operation("OnLevelFail", &gameManager::OnLevelFail);
    b.Operation("Pause", &gameManager::Pause);
    b.Operation("Resume", &gameManager::Resume);
    b.Operation("Next", &gameManager::Next);
    b.Operation("Retry", &gameManager::Retry);
    b.Operation("Menu", &gameManager::Menu);
    b.Operation("RodSelection", &gameManager::RodSelection);
    b.Operation("MapSelection", &gameManager::MapSelection);
    b.Operation("Setting", &gameManager::Setting);
    b.Operation("OpenUrl", &gameManager::OpenUrl);
    b.Operation("CustomTimeScale", &gameManager::CustomTimeScale);
    b.Operation("OK_Objective", &gameManager::OK_Objective);
    b.Operation("OnInitialStory", &gameManager::OnInitialStory);
    b.Operation("OnRevivePopup", &gameManager::OnRevivePopup);
    b.Operation("OnFailAndRewardComplete", &gameManager::OnFailAndRewardComplete);
    b.Operation("WatchVideo", &gameManager::WatchVideo);
    b.Operation("WatchVideo_yes", &gameManager::WatchVideo_yes);
    b.Operation("WatchVideo_No", &gameManager::WatchVideo_No);
    b.Operation("RewardSuccessfull", &gameManager::RewardSuccessfull);
    b.Operation("RewardFailed", &gameManager::RewardFailed);
    b.Operation("Ok_CheckInternet", &gameManager::Ok_CheckInternet);
    b.Operation("AdReward", &gameManager::AdReward);
    b.Operation("buttonClick", &gameManager::buttonClick);
    b.Operation("onControlsHud", &gameManager::onControlsHud);
    b.Operation("SetLoadingText", &gameManager::SetLoadingText);
    b.Operation("LoadingScreen", &gameManager::LoadingScreen);
}
