/*
 * Keeps one music object alive across scenes. OnStart marks the object persistent and registers
 * the first copy in `instance`; OnSceneLoaded then looks up the source again, applies the stored
 * switch and picks the clip by scene name.
 */
#include "flow/dont_destroy.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace {
constexpr const char* kMenuScene = "02_MainMenu";
constexpr const char* kGamePlayScene = "06_GamePlay";
}  // namespace

void DontDestroy::OnStart() {
    audioSource = object().GetComponent<engine::AudioSource>();
    world().DontDestroyOnLoad(&object());
    if (instance && instance.Get() != this) {
        world().Destroy(&object());
        return;
    }
    instance = this;
    if (world().activeScene().name == kMenuScene)
        if (engine::AudioSource* source = audioSource.Get()) source->clip = MainMenuClip;
}

void DontDestroy::OnSceneLoaded() {
    audioSource = object().GetComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // Values other than 0 and 1 leave the volume as it was. With 0 the menu and gameplay clips
    // below are still started, at volume 0.
    const int music = world().settings().GetInt(ProgressKeys::kMusic);
    if (music == 1) {
        source->volume = 1;
        source->Play();
    } else if (music == 0) {
        source->volume = 0;
    }
    const std::string& scene = world().activeScene().name;
    if (scene == kMenuScene) {
        source->clip = MainMenuClip;
        source->Play();
    }
    if (scene == kGamePlayScene) {
        source->clip = GamePlayClip;
        source->Play();
    }
}

void DontDestroy::OnDestroy() {
    // A destroyed duplicate must not clear the handle, which names the surviving copy.
    if (instance.Get() == this) instance.Reset();
}

void DontDestroy::Describe(engine::TypeBuilder<DontDestroy>& b) {
    REELCRAFT_FIELD(b, MainMenuClip);
    REELCRAFT_FIELD(b, GamePlayClip);
    REELCRAFT_FIELD(b, PlayBtnSound);
    b.State("audioSource", &DontDestroy::audioSource);
}
