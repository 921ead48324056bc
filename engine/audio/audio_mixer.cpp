/*
 * Turns a group name into a linear gain by two searches: the group supplies a parameter name, and
 * the parameter supplies the decibels to convert. No result is cached, so a value set through
 * SetFloat counts from the next GroupGain call.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/registry.h"

#include <cmath>

namespace engine {

// With duplicate names, the first entry is the one both set and read.
bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    for (AudioMixerParameter& p : parameters) {
        if (p.name != parameter) continue;
        p.value = value;
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    for (const AudioMixerParameter& p : parameters) {
        if (p.name != parameter) continue;
        value = p.value;
        return true;
    }
    return false;
}

float AudioMixer::GroupGain(std::string_view group) const {
    for (const AudioMixerGroup& g : groups) {
        if (g.name != group) continue;
        float decibels = 0.0f;
        if (g.volumeParameter.empty() || !GetFloat(g.volumeParameter, decibels)) return 1.0f;
        return DecibelsToGain(decibels);
    }
    return 1.0f;
}

float DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN also gives silence instead of reaching pow.
    if (!(decibels > -80.0f)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerParameter::Describe(TypeBuilder<AudioMixerParameter>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, value);
}

void AudioMixerGroup::Describe(TypeBuilder<AudioMixerGroup>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, volumeParameter);
}

void AudioMixer::Describe(TypeBuilder<AudioMixer>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, parameters);
    REELCRAFT_FIELD(b, groups);
}

}  // namespace engine
