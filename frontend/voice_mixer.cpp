/*
 * Keeps a list of voices and sums them into interleaved stereo. ApplyFrame matches the engine's
 * playing sources to voices by source and play serial, adds new ones and drops those left out,
 * while one-shots enter through AddOneShot and run on their own. Mix advances every unfrozen voice
 * by its pitch per output frame, so positions are counted in samples and kept between calls.
 */
#include "frontend/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr float kMasterGain = 0.8f;
constexpr float kGainRampPerSample = 1.0f / 480.0f;  // a full swing in 10 ms at 48 kHz

}  // namespace

VoiceMixer::Voice* VoiceMixer::Find(uint64_t source, uint64_t playSerial) {
    for (Voice& v : voices_)
        if (!v.oneShot && v.source == source && v.playSerial == playSerial) return &v;
    return nullptr;
}

void VoiceMixer::ApplyFrame(std::span<const VoiceUpdate> updates) {
    // One-shots start as seen, so the erase at the end spares them; other voices must be named by
    // an update.
    for (Voice& v : voices_) v.seen = v.oneShot;
    for (const VoiceUpdate& u : updates) {
        // Skipping also leaves an existing voice unseen, so it is dropped. Mix relies on this: it
        // dereferences samples and wraps by their length.
        if (!u.samples || u.samples->empty()) continue;
        const double length = static_cast<double>(u.samples->size());
        const double enginePosition = static_cast<double>(u.time) * sampleRate_;
        Voice* v = Find(u.source, u.playSerial);
        if (!v) {
            Voice fresh;
            fresh.source = u.source;
            fresh.playSerial = u.playSerial;
            fresh.samples = u.samples;
            fresh.position = u.loop ? std::fmod(enginePosition, length) : enginePosition;
            voices_.push_back(fresh);
            v = &voices_.back();
        } else {
            double drift = enginePosition - v->position;
            // Takes the shorter way round the loop: in a 1000-sample clip, position 990 against an
            // engine position of 10 is a drift of 20, not -980.
            if (u.loop) drift = std::remainder(drift, length);
            // Small drift is left alone, since each jump breaks the waveform; at 48 kHz the limit
            // is 7200 samples.
            if (std::abs(drift) > kResyncSeconds * sampleRate_)
                v->position = u.loop ? std::fmod(enginePosition, length) : enginePosition;
        }
        v->samples = u.samples;
        // lastTime starts at -1, so a new voice at time 0 does not count as frozen.
        v->frozen = u.time == v->lastTime;
        v->lastTime = u.time;
        v->gain = u.audible ? std::max(u.gain, 0.0f) : 0.0f;
        v->pitch = std::max(u.pitch, 0.0f);
        v->loop = u.loop;
        v->seen = true;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
}

void VoiceMixer::AddOneShot(uint64_t source, Samples samples, float gain, float pitch) {
    if (!samples || samples->empty()) return;
    Voice v;
    v.source = source;
    v.oneShot = true;
    v.samples = std::move(samples);
    v.gain = std::max(gain, 0.0f);
    // Starts at full gain, so the attack of a short sound is not softened by the ramp.
    v.currentGain = v.gain;
    v.pitch = std::max(pitch, 0.0f);
    v.seen = true;
    voices_.push_back(std::move(v));
}

void VoiceMixer::StopOneShots(uint64_t source) {
    std::erase_if(voices_, [source](const Voice& v) { return v.oneShot && v.source == source; });
}

void VoiceMixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, length);
            }
            const float step = v.currentGain < v.gain ? kGainRampPerSample : -kGainRampPerSample;
            // Within one step of the target the gain lands on it exactly instead of swinging
            // around it.
            v.currentGain = std::abs(v.gain - v.currentGain) <= kGainRampPerSample
                                ? v.gain
                                : v.currentGain + step;
            // Placed after the ramp: a frozen voice adds no sound and holds its position, but its
            // gain still moves.
            if (v.frozen) continue;
            // Linear interpolation between neighbouring samples handles any pitch.
            const size_t at = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const float a = s[at];
            // Past the last sample a loop blends into its first one, and a single play blends into
            // silence.
            const float b = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
            const float value = (a + (b - a) * frac) * v.currentGain;
            stereo[i * 2] += value;
            stereo[i * 2 + 1] += value;
            v.position += v.pitch;
        }
    }
    for (int i = 0; i < frames * 2; ++i)
        stereo[i] = std::clamp(stereo[i] * kMasterGain, -1.0f, 1.0f);
    // Finished one-shots leave; engine voices stay until the engine drops them.
    std::erase_if(voices_, [](const Voice& v) {
        return v.oneShot && v.position >= static_cast<double>(v.samples->size());
    });
}

}  // namespace frontend
