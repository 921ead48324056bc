/*
 * Chooses the music track by scene name, plays cues on request and keeps three stored switches in
 * step with the sound. The work flows in two directions: the Behaviour methods carry a stored
 * switch to the audio and its toggle, while the Controller methods carry a toggle to the store and
 * the audio. OnStart picks the track and fills in first-run defaults before it applies the
 * switches, because each step reads what the one before it set. Missing sources, toggles, sliders
 * and panels are skipped.
 */
#include "audio/sounds_manager.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "flow/progress_keys.h"

namespace {

void PlaySource(const SoundsManager::SourceRef& source) {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

void PauseSource(const SoundsManager::SourceRef& source) {
    if (engine::AudioSource* s = source.Get()) s->Pause();
}

void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(on);
}

// A missing toggle counts as off, so the Controller methods then store 0.
bool ToggleIsOn(const engine::Ref<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t && t->isOn();
}

}  // namespace

void SoundsManager::OnCreate() {
    world().DontDestroyOnLoad(&object());
    // A manager arriving while another is live destroys its own object and returns before it
    // touches instance, so callers keep the first manager and its state.
    if (instance && instance.Get() != this) {
        world().Destroy(&object());
        return;
    }
    instance = this;
    // OnSceneLoaded compares this serial with the active scene's to tell the manager's own scene
    // from a later one.
    createdInScene_ = world().activeScene().serial;
}

void SoundsManager::OnStart() {
    const std::string& scene = world().activeScene().name;
    engine::LogInfo("Start Function   " + scene);
    // Nothing is stopped here, unlike on a later scene load. A scene without a rule, such as
    // 01_Splash, keeps the MusicSource set in the scene data.
    ChooseMusicFor(scene, false);
    engine::Settings& store = world().settings();
    // While the first-time key reads 0, all three switches are set to 1 and the key is set with
    // them, so later starts keep the player's choices. This has to come before the Behaviour
    // calls, which read these keys.
    if (store.GetInt(ProgressKeys::kFirstTime) == 0) {
        store.SetInt(ProgressKeys::kMusic, 1);
        store.SetInt(ProgressKeys::kSound, 1);
        store.SetInt(ProgressKeys::kVibration, 1);
        store.SetInt(ProgressKeys::kFirstTime, 1);
    }
    MusicBehaviour();
    SoundBehaviour();
    VibrationBehaviour();
}

void SoundsManager::OnSceneLoaded() {
    // The scene this manager came with is its first frame's business, not a later scene.
    if (world().activeScene().serial == createdInScene_) return;
    const std::string& scene = world().activeScene().name;
    engine::LogInfo("Start Function   " + scene);
    // Going from 04_GamePlay to 02_MainMenu makes MainMenuMusic the source and stops
    // GamePlayMusic; the new track is only selected here, not played.
    ChooseMusicFor(scene, true);
    // The scene's own controller starts the music.
    SoundBehaviour();
    VibrationBehaviour();
}

void SoundsManager::ChooseMusicFor(std::string_view scene, bool stopOther) {
    if (scene == "02_MainMenu" || scene == "03_Ball Selection") {
        MusicSource = MainMenuMusic;
        if (stopOther)
            if (engine::AudioSource* other = GamePlayMusic.Get()) other->Stop();
    } else if (scene == "04_GamePlay") {
        MusicSource = GamePlayMusic;
        if (stopOther)
            if (engine::AudioSource* other = MainMenuMusic.Get()) other->Stop();
    }
    // Runs for scenes without a rule as well, so a track set in the scene data also gets both
    // flags. Without them, switching the sound off would silence the music, since SoundBehaviour
    // sets the listener volume to 0.
    if (engine::AudioSource* music = MusicSource.Get()) {
        music->ignoreListenerPause = true;
        music->ignoreListenerVolume = true;
    }
}

void SoundsManager::Play_Sound(SoundsLocation location) {
    // There is no default case: a value outside the enum, such as 10, matches nothing and leaves
    // all sources as they were.
    switch (location) {
        case SoundsLocation::MainMenu:
        case SoundsLocation::GamePlayMusic:
        case SoundsLocation::Resume:
            OnMusicSource(true);
            break;
        case SoundsLocation::Pause:
            OnMusicSource(false);
            break;
        // The cue starts and the music pauses in the same call. It is a pause, not a stop, so a
        // later Resume carries on from the same position.
        case SoundsLocation::LevelComplete:
            PlaySource(LevelComplete_DS);
            OnMusicSource(false);
            break;
        case SoundsLocation::LevelFail:
            PlaySource(LevelFail_DS);
            OnMusicSource(false);
            break;
        case SoundsLocation::pickup:
            PlaySource(PickupSound);
            break;
        case SoundsLocation::ButtonSound:
            PlaySource(ButtonSound);
            break;
        case SoundsLocation::PlayBtnSoun:
            PlaySource(PlayButtonSound);
            break;
        case SoundsLocation::N_P_BtnSoun:
            PlaySource(N_P_ButtonSound);
            break;
    }
}

// With the switch at 1, true plays and false pauses. With it at 0, true skips both branches and
// the last line pauses, so no request can start the music.
void SoundsManager::OnMusicSource(bool IsPlay) {
    const int music = world().settings().GetInt(ProgressKeys::kMusic);
    if (music == 1 && IsPlay)
        PlaySource(MusicSource);
    else if (!IsPlay)
        PauseSource(MusicSource);
    // Music never resumes while switched off.
    if (music == 0) PauseSource(MusicSource);
}

// Applies the stored switch to the current track and its toggle; a value other than 0 or 1 changes
// neither.
void SoundsManager::MusicBehaviour() {
    const int music = world().settings().GetInt(ProgressKeys::kMusic);
    if (music == 1) {
        PlaySource(MusicSource);
        SetToggle(MusicToggle, true);
    } else if (music == 0) {
        PauseSource(MusicSource);
        SetToggle(MusicToggle, false);
    }
}

// Works through the listener volume, so it silences the cues but not the music, which ignores the
// listener.
void SoundsManager::SoundBehaviour() {
    const int sound = world().settings().GetInt(ProgressKeys::kSound);
    if (sound == 1) {
        SetListenerVolume(1);
        SetToggle(SoundToggle, true);
    } else if (sound == 0) {
        SetListenerVolume(0);
        SetToggle(SoundToggle, false);
    }
}

void SoundsManager::VibrationBehaviour() {
    const int vibration = world().settings().GetInt(ProgressKeys::kVibration);
    if (vibration == 1)
        SetToggle(VibrationToggle, true);
    else if (vibration == 0)
        SetToggle(VibrationToggle, false);
}

void SoundsManager::PlayVibration() {
    if (world().settings().GetInt(ProgressKeys::kVibration) == 1) world().platform().Vibrate();
}

void SoundsManager::SetSoundsLevel(float SoundsLevel) {
    // The slider's range is the mixer's level in decibels: no conversion.
    if (Audio_Mixer) Audio_Mixer->SetFloat("BG_Sound", SoundsLevel);
    // The saved value is read from the slider, not from the argument; without a slider the mixer
    // still changes but nothing is stored.
    if (const engine::Slider* slider = SoundsSlider.Get())
        world().settings().SetFloat(ProgressKeys::kGSound, slider->value());
}

void SoundsManager::SetMusicLevel(float MusicLevel) {
    if (Audio_Mixer) Audio_Mixer->SetFloat("Music", MusicLevel);
    if (const engine::Slider* slider = MusicSlider.Get())
        world().settings().SetFloat(ProgressKeys::kGMusic, slider->value());
}

// The reverse of MusicBehaviour: here the toggle decides and the store follows.
void SoundsManager::MusicController() {
    engine::Settings& store = world().settings();
    if (ToggleIsOn(MusicToggle)) {
        store.SetInt(ProgressKeys::kMusic, 1);
        PlaySource(MusicSource);
    } else {
        store.SetInt(ProgressKeys::kMusic, 0);
        PauseSource(MusicSource);
    }
}

void SoundsManager::SoundController() {
    const bool on = ToggleIsOn(SoundToggle);
    SetListenerVolume(on ? 1.0f : 0.0f);
    world().settings().SetInt(ProgressKeys::kSound, on ? 1 : 0);
}

void SoundsManager::VibrationController() {
    engine::Settings& store = world().settings();
    if (ToggleIsOn(VibrationToggle)) {
        // Calls the platform directly because PlayVibration tests the stored key, which is still
        // the old value at this point.
        world().platform().Vibrate();  // feedback that it is on
        store.SetInt(ProgressKeys::kVibration, 1);
    } else {
        store.SetInt(ProgressKeys::kVibration, 0);
    }
}

void SoundsManager::SettingsPanel() {
    if (engine::Object* panel = Settings.Get()) panel->SetActive(true);
}

void SoundsManager::SettingsPanelOk() {
    if (engine::Object* panel = Settings.Get()) panel->SetActive(false);
}

void SoundsManager::SetListenerVolume(float volume) {
    engine::AudioService::Of(world()).SetListenerVolume(volume);
}

// An operation's registered name is a string separate from its method pointer, so renaming a
// method does not rename the operation. The instance reference and createdInScene_ are not
// registered; OnCreate sets both.
void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& b) {
    REELCRAFT_FIELD(b, Settings);
    REELCRAFT_FIELD(b, SoundsSlider);
    REELCRAFT_FIELD(b, MusicSlider);
    REELCRAFT_FIELD(b, Audio_Mixer);
    REELCRAFT_FIELD(b, MainMenuMusic);
    REELCRAFT_FIELD(b, GamePlayMusic);
    REELCRAFT_FIELD(b, MusicSource);
    REELCRAFT_FIELD(b, ButtonSound);
    REELCRAFT_FIELD(b, PlayButtonSound);
    REELCRAFT_FIELD(b, N_P_ButtonSound);
    REELCRAFT_FIELD(b, LevelComplete_DS);
    REELCRAFT_FIELD(b, LevelFail_DS);
    REELCRAFT_FIELD(b, PickupSound);
    REELCRAFT_FIELD(b, WolfHowl);
    REELCRAFT_FIELD(b, WolfScratch);
    REELCRAFT_FIELD(b, WolfBark);
    REELCRAFT_FIELD(b, WolfDeath);
    REELCRAFT_FIELD(b, MusicToggle);
    REELCRAFT_FIELD(b, SoundToggle);
    REELCRAFT_FIELD(b, VibrationToggle);
    b.Operation("Play_Sound", &SoundsManager::Play_Sound);
    b.Operation("OnMusicSource", &SoundsManager::OnMusicSource);
    b.Operation("MusicBehaviour", &SoundsManager::MusicBehaviour);
    b.Operation("SoundBehaviour", &SoundsManager::SoundBehaviour);
    b.Operation("VibrationBehaviour", &SoundsManager::VibrationBehaviour);
    b.Operation("PlayVibration", &SoundsManager::PlayVibration);
    b.Operation("SetSoundsLevel", &SoundsManager::SetSoundsLevel);
    b.Operation("SetMusicLevel", &SoundsManager::SetMusicLevel);
    b.Operation("MusicController", &SoundsManager::MusicController);
    b.Operation("SoundController", &SoundsManager::SoundController);
    b.Operation("VibrationController", &SoundsManager::VibrationController);
    b.Operation("SettingsPanel", &SoundsManager::SettingsPanel);
    b.Operation("SettingsPanelOk", &SoundsManager::SettingsPanelOk);
}
