#pragma once
// What the windowed player implements to make the sources heard. Headless there is none. Once
// per frame, at the end of the frame, the output is told every playing source; a source left
// out of a frame has stopped. One-shots are handed over as they are played.
#include <cstdint>

#include "engine/core/handle.h"

namespace engine {

struct AudioClip;

struct AudioVoice {
    EntityId source;
    const AudioClip* clip = nullptr;
    float time = 0.0f;  // seconds into the clip
    float gain = 0.0f;  // volume, listener volume, mute and mixer group together
    float pitch = 1.0f;
    bool loop = false;
    bool audible = true;      // false while the listener pause holds this source
    uint64_t playSerial = 0;  // changes when the source restarts from the beginning
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void BeginVoices() {}
    virtual void Voice(const AudioVoice& voice) = 0;
    virtual void EndVoices() {}
    virtual void PlayOneShot(EntityId source, const AudioClip& clip, float gain, float pitch) = 0;
    virtual void StopOneShots(EntityId /*source*/) {}
};

}  // namespace engine
