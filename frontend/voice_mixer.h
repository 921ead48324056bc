#pragma once
// Mixes the sources the engine says are playing into a stereo float stream. The main thread
// hands over each game frame's voices; the audio thread mixes between frames. The caller holds
// the audio device lock around every call, so nothing here locks.
#include <cstdint>
#include <span>
#include <vector>

#include "frontend/clip_samples.h"

namespace frontend {

struct VoiceUpdate {
    uint64_t source = 0;  // the engine's source id
    uint64_t playSerial = 0;
    Samples samples;
    float time = 0;  // seconds into the clip, as the engine counts
    float gain = 0;
    float pitch = 1;
    bool loop = false;
    bool audible = true;
};

class VoiceMixer {
public:
    // How far our playback may drift from the engine's clock before it jumps to it.
    static constexpr float kResyncSeconds = 0.15f;

    explicit VoiceMixer(int sampleRate) : sampleRate_(sampleRate) {}

    // The sources playing this game frame; any voice left out has stopped.
    void ApplyFrame(std::span<const VoiceUpdate> voices);
    void AddOneShot(uint64_t source, Samples samples, float gain, float pitch);
    void StopOneShots(uint64_t source);
    void Mix(float* stereo, int frames);

    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        uint64_t source = 0;
        uint64_t playSerial = 0;
        bool oneShot = false;
        Samples samples;
        double position = 0;  // samples
        float pitch = 1;
        float gain = 0;         // target
        float currentGain = 0;  // ramps towards the target, against clicks
        bool loop = false;
        bool frozen = false;  // the engine's clock stood still (time scale 0)
        float lastTime = -1;
        bool seen = false;
    };

    Voice* Find(uint64_t source, uint64_t playSerial);

    int sampleRate_;
    std::vector<Voice> voices_;
};

}  // namespace frontend
