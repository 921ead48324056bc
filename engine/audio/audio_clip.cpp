/*
 * Hands each field of the clip to the type builder, so asset JSON can set it by name.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/registry.h"

namespace engine {

void AudioClip::Describe(TypeBuilder<AudioClip>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, length);
    REELCRAFT_FIELD(b, file);
    REELCRAFT_FIELD(b, synth);
    REELCRAFT_FIELD(b, frequency);
    REELCRAFT_FIELD(b, volume);
}

}  // namespace engine
