/*
 * Enters the audio enum, assets, records and components in the type registry under the names that
 * scene and asset files use.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine {

void RegisterAudioTypes() {
    Registry& registry = TypeRegistry();
    // The names stand in the order of the enumerators, so a new enumerator needs its name at the
    // matching place.
    registry.RegisterEnum<AudioSynth>({"None", "Tone", "Noise"});
    registry.RegisterAsset<AudioClip>("AudioClip");
    registry.RegisterRecord<AudioMixerParameter>("AudioMixerParameter");
    registry.RegisterRecord<AudioMixerGroup>("AudioMixerGroup");
    registry.RegisterAsset<AudioMixer>("AudioMixer");
    registry.RegisterComponent<AudioListener>("AudioListener");
    registry.RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
