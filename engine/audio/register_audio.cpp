#include "engine/audio/register_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine {

void RegisterAudioTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<AudioSynth>({"None", "Tone", "Noise"});

    registry.RegisterAsset<AudioClip>("AudioClip")
        .Field("name", &AudioClip::name)
        .Field("length", &AudioClip::length)
        .Field("file", &AudioClip::file)
        .Field("synth", &AudioClip::synth)
        .Field("frequency", &AudioClip::frequency)
        .Field("volume", &AudioClip::volume);

    registry.RegisterRecord<AudioMixerParameter>("AudioMixerParameter")
        .Field("name", &AudioMixerParameter::name)
        .Field("value", &AudioMixerParameter::value);
    registry.RegisterRecord<AudioMixerGroup>("AudioMixerGroup")
        .Field("name", &AudioMixerGroup::name)
        .Field("volumeParameter", &AudioMixerGroup::volumeParameter);
    registry.RegisterAsset<AudioMixer>("AudioMixer")
        .Field("name", &AudioMixer::name)
        .Field("parameters", &AudioMixer::parameters)
        .Field("groups", &AudioMixer::groups);

    registry.RegisterComponent<AudioListener>("AudioListener");

    registry.RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("outputMixer", &AudioSource::outputMixer)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("PlayOneShot", &AudioSource::PlayOneShotOperation);
}

}  // namespace engine
