#pragma once
// The game's one audio and settings object: the two music tracks, the cues, the wolf sounds, the
// settings panel with its switches and sliders, and the device vibration. The first manager made
// survives every scene load; later copies (each scene carries one) destroy themselves. Other
// parts reach it through `instance` after a live test. The switches persist as "Music", "Sound"
// and "Vibration"; the music source ignores the listener volume and pause, so only the music
// switch governs it.
#include <memory>
#include <string_view>

#include "audio/sounds_location.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioMixer;
class AudioSource;
class Slider;
class Toggle;
}  // namespace engine

class SoundsManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SoundsManager>& b);

    using SourceRef = engine::Ref<engine::AudioSource>;

    static inline engine::Ref<SoundsManager> instance;
    engine::Ref<engine::Object> Settings;
    engine::Ref<engine::Slider> SoundsSlider;
    engine::Ref<engine::Slider> MusicSlider;
    std::shared_ptr<engine::AudioMixer> Audio_Mixer;
    SourceRef MainMenuMusic;
    SourceRef GamePlayMusic;
    SourceRef MusicSource;
    SourceRef ButtonSound;
    SourceRef PlayButtonSound;
    SourceRef N_P_ButtonSound;
    SourceRef LevelComplete_DS;
    SourceRef LevelFail_DS;
    SourceRef PickupSound;
    SourceRef WolfHowl;
    SourceRef WolfScratch;
    SourceRef WolfBark;
    SourceRef WolfDeath;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> VibrationToggle;

    void Play_Sound(SoundsLocation location);
    void OnMusicSource(bool IsPlay);
    void MusicBehaviour();
    void SoundBehaviour();
    void VibrationBehaviour();
    void PlayVibration();
    void SetSoundsLevel(float SoundsLevel);
    void SetMusicLevel(float MusicLevel);
    void MusicController();
    void SoundController();
    void VibrationController();
    void SettingsPanel();
    void SettingsPanelOk();

    void OnCreate() override;
    void OnStart() override;
    void OnSceneLoaded() override;

private:
    int createdInScene_ = -1;

    // The track the named scenes choose; `stopOther` also stops the track it replaces.
    void ChooseMusicFor(std::string_view scene, bool stopOther);
    void SetListenerVolume(float volume);
};

// The live manager, or null: every caller tests it before a call.
inline SoundsManager* LiveSoundsManager() {
    return SoundsManager::instance.Get();
}
