#pragma once
// A sound. Headless only its length matters; the windowed player plays the sample file, or
// synthesises a tone or noise burst when the clip names none.
#include <string>
#include "engine/core/type_builder_fwd.h"

namespace engine {

enum class AudioSynth { None, Tone, Noise };
constexpr int EnumCount(AudioSynth) {
    return 3;
}

struct AudioClip {
    static void Describe(TypeBuilder<AudioClip>& b);

    std::string name;
    float length = 0.0f;  // seconds
    std::string file;     // optional sample file under the content folder
    AudioSynth synth = AudioSynth::None;
    float frequency = 440.0f;  // hertz, for a tone
    float volume = 1.0f;       // of the synthesised sound
};

}  // namespace engine
