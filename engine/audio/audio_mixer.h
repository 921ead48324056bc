#pragma once
// Exposed float parameters that game code sets by name ("MusicVolume" in decibels, say), and the
// groups sources play through: a group's volume is the parameter it names, in decibels.
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/type_builder_fwd.h"

namespace engine {

struct AudioMixerParameter {
    static void Describe(TypeBuilder<AudioMixerParameter>& b);

    std::string name;
    float value = 0.0f;
};

struct AudioMixerGroup {
    static void Describe(TypeBuilder<AudioMixerGroup>& b);

    std::string name;
    std::string volumeParameter;  // decibels; empty: always 0 dB
};

class AudioMixer {
public:
    static void Describe(TypeBuilder<AudioMixer>& b);

    std::string name;
    std::vector<AudioMixerParameter> parameters;
    std::vector<AudioMixerGroup> groups;

    // False, changing nothing, when no parameter has that name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

    // The linear gain of a group (1 for an unknown group or parameter); -80 dB and below is
    // silence.
    float GroupGain(std::string_view group) const;
};

float DecibelsToGain(float decibels);

}  // namespace engine
