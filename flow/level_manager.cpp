/*
 * Runs the level selection screen. On start it picks the button container for the stored game
 * mode, then opens or locks each button from the unlock keys in the settings. A pressed button
 * arrives in levelSetting, which stores the level number, moves the highlight and goes on to
 * NextSceneBtn. That chooses the scene for the mode and starts a timed loading routine. Levels are
 * numbered from 1 in the settings and in levelSetting, but from 0 in the buttons and unlock keys.
 */
#include "flow/level_manager.h"

#include <fmt/format.h>

#include "ads/mob_ads_network.h"
#include "audio/sounds_manager.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

namespace {

// Comes on top of the one second LoadingWait spends before the banners change, so a scene loads
// after about four seconds.
constexpr float kLoadWait = 3.0f;

void PlayCue(SoundsLocation cue) {
    if (SoundsManager* sounds = LiveSoundsManager()) sounds->Play_Sound(cue);
}

// A button's child by index, or null where the content left it out.
engine::Object* ChildOf(const engine::Ref<engine::Button>& button, size_t index) {
    const engine::Button* b = button.Get();
    // The buttons are expected to carry the lock as child 0 and the highlight as child 1. A button
    // with fewer children simply goes without.
    if (!b || b->object().childCount() <= index) return nullptr;
    return b->object().GetChild(index);
}

}  // namespace

void levelManager::OnStart() {
    // Has to come first: it fills levelButton, which LevelsUnlocking then walks through.
    OnContainerSelect();
    LevelsUnlocking();
}

void levelManager::OnContainerSelect() {
    // With no containers the buttons already assigned to levelButton stay in use.
    if (LevelBtnsContainer.empty()) return;
    const int mode = world().settings().GetInt(ProgressKeys::kSceneNumber);
    if (gamePlayScenes == GamePlayScenes::Multiple) {
        // Modes count from 1, so mode 2 uses container 1. A stored mode of 0 gives -1 and is
        // caught by the range check.
        int index = mode - 1;
        if (index < 0 || index >= static_cast<int>(LevelBtnsContainer.size())) {
            engine::LogWarning(fmt::format(
                "Level selection: no level buttons for game mode {} (stored SceneNumber); "
                "showing the first mode's buttons, and no level can be played from here.",
                mode));
            // NextSceneBtn checks this flag and starts no scene, so the borrowed buttons of the
            // first mode cannot lead into play.
            modeWithoutContainer_ = true;
            index = 0;
        }
        LevelContainer = LevelBtnsContainer[index];
        // The list is rebuilt from the container's children in order. A child without a button
        // still takes a slot, which keeps positions in step with level numbers.
        levelButton.clear();
        if (const engine::Object* container = LevelContainer.Get())
            for (engine::Object* child : container->children())
                levelButton.emplace_back(child->GetComponent<engine::Button>());
    } else {
        LevelContainer = LevelBtnsContainer.front();
        if (const engine::Object* container = LevelContainer.Get()) {
            // Only slots that exist on both sides are refreshed. With 10 slots and 8 children the
            // first 8 are replaced and the last 2 keep what they had.
            const size_t count = std::min(levelButton.size(), container->childCount());
            for (size_t i = 0; i < count; ++i)
                levelButton[i] = container->GetChild(i)->GetComponent<engine::Button>();
        }
    }
    menu_steps::SetActive(LevelContainer, true);
}

void levelManager::LevelsUnlocking() {
    engine::Settings& store = world().settings();
    const int mode = store.GetInt(ProgressKeys::kSceneNumber);
    // The first level of the current mode is opened on every visit, before the keys are read, so a
    // new player has something to choose.
    store.SetInt(ProgressKeys::LevelUnlockKey(mode, 0), 1);
    for (size_t i = 0; i < levelButton.size(); ++i) {
        const std::string key = ProgressKeys::LevelUnlockKey(mode, static_cast<int>(i));
        const bool open = store.GetInt(key) == 1;
        engine::LogInfo(open ? "levels_____" + key : "levels__False___" + key);
        if (engine::Button* button = levelButton[i].Get()) button->SetInteractable(open);
        // The lock is the opposite of the button state: shown while the level is closed, hidden
        // once its key is 1.
        if (engine::Object* lock = ChildOf(levelButton[i], 0)) lock->SetActive(!open);
    }
}

void levelManager::levelSetting(int levelNum) {
    // Refused before anything is stored. The check also keeps the index levelNum - 1 below inside
    // the list: 5 picks button 4, and 0 would pick -1.
    if (levelNum < 1 || levelNum > static_cast<int>(levelButton.size())) {
        engine::LogWarning(fmt::format("Level selection: there is no level button {}.", levelNum));
        return;
    }
    world().settings().SetInt(ProgressKeys::kLevelNumber, levelNum);
    // All highlights go off first, so the earlier choice does not stay lit beside the new one.
    for (const engine::Ref<engine::Button>& button : levelButton)
        if (engine::Object* highlight = ChildOf(button, 1)) highlight->SetActive(false);
    if (engine::Object* highlight = ChildOf(levelButton[levelNum - 1], 1))
        highlight->SetActive(true);
    if (engine::Button* next = NextBtn.Get()) {
        next->SetInteractable(true);
        if (auto* animation = next->object().GetComponent<engine::ClipAnimation>())
            animation->SetEnabled(true);
    }
    PlayCue(SoundsLocation::ButtonSound);
    // Choosing a level also starts it; no separate press on the next button is needed.
    NextSceneBtn();
}

void levelManager::NextSceneBtn() {
    const int mode = world().settings().GetInt(ProgressKeys::kSceneNumber);
    // Stays null for a mode without a scene or a mode without its own buttons. In that case no
    // loading starts, though the sound still plays.
    const char* scene = nullptr;
    if (!modeWithoutContainer_) {
        if (mode == 1) scene = "08_GamePlay";
        if (mode == 2) scene = "09_StoryMode";
        if (mode == 3) scene = "10_EquestrainMode";
    }
    if (scene) StartRoutine(LoadingWait(scene, kLoadWait));
    PlayCue(SoundsLocation::PlayBtnSoun);
}

void levelManager::BackSceneBtn() {
    const int previous = world().activeScene().buildIndex - 1;
    // The first scene in the build has no predecessor, so the press does nothing there, not even a
    // sound.
    if (previous < 0) return;
    world().LoadScene(previous);
    PlayCue(SoundsLocation::ButtonSound);
}

// The name is taken by value because the routine outlives the call that starts it. A reference to
// the temporary string made in NextSceneBtn would be dead after the first wait.
engine::Routine levelManager::LoadingWait(std::string SceneName, float TimeToLoad) {
    menu_steps::SetActive(Loading, true);
    co_await engine::WaitSeconds{1.0f};
    // Looked up after the wait, so the ads manager is the one alive at that moment. Without one
    // the banners are skipped and loading goes on.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) {
        ads->ShowCustomBanner();
        ads->HideBanner();
    }
    co_await engine::WaitSeconds{TimeToLoad};
    world().LoadScene(SceneName);
}

void levelManager::Describe(engine::TypeBuilder<levelManager>& b) {
    REELCRAFT_FIELD(b, gamePlayScenes);
    REELCRAFT_FIELD(b, LevelBtnsContainer);
    b.State("LevelContainer", &levelManager::LevelContainer);
    REELCRAFT_FIELD(b, levelButton);
    REELCRAFT_FIELD(b, NextBtn);
    REELCRAFT_FIELD(b, Loading);
    REELCRAFT_FIELD(b, LoadingTitile);
    REELCRAFT_FIELD(b, LoadingAd);
    // These strings are the registered names; they stay the same if the C++ methods are renamed.
    b.Operation("levelSetting", &levelManager::levelSetting);
    b.Operation("NextSceneBtn", &levelManager::NextSceneBtn);
    b.Operation("BackSceneBtn", &levelManager::BackSceneBtn);
}
