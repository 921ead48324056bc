/*
 * Turns a clip into mono float samples at the requested rate, either decoded from a WAV file or
 * synthesised from the clip's fields. Synthesis picks noise or a tone, computes one value per
 * sample and shapes it with Envelope. Loading lets SDL read the file and converts it through an
 * audio stream. Synthesis does not return null, while loading does on failure, so a caller can try
 * the file first and fall back.
 */
#include "frontend/clip_samples.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "frontend/sdl_handles.h"

namespace frontend {
namespace {

constexpr float kDefaultLength = 0.35f;  // seconds, for clips without a length
constexpr float kMaxLength = 8.0f;       // longer clips loop their first seconds
constexpr float kFade = 0.006f;          // seconds of fade in and out, against clicks

bool SoundsLikeNoise(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matches anywhere in the name, so "Rewind" counts as noise through "wind".
    for (const char* word : {"splash", "water", "wind", "reel", "noise", "rustle", "wave"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// A small xorshift generator: the same clip always sounds the same.
class NoiseSource {
public:
    // A xorshift state of zero stays zero forever, so a zero seed is replaced.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits divided by 2^23 give 0 to just under 2, which the subtraction moves to
        // -1 to just under 1.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x800000) - 1.0f;
    }

private:
    uint32_t state_;
};

// The decay ends at exp(-3), about 5 percent of full level, and the fade-out takes that remainder
// to zero.
float Envelope(float t, float length, bool sustained) {
    const float in = engine::Clamp01(t / kFade);
    const float out = engine::Clamp01((length - t) / kFade);
    // Short sounds die away like a plucked string; long ones hold.
    const float decay = sustained ? 1.0f : std::exp(-3.0f * t / length);
    return in * out * decay;
}

}  // namespace

Samples SynthesiseClip(const engine::AudioClip& clip, int sampleRate) {
    // The 0.02 s minimum leaves room for both 6 ms fades and keeps Envelope from dividing by zero.
    const float length =
        engine::Clamp(clip.length > 0 ? clip.length : kDefaultLength, 0.02f, kMaxLength);
    const size_t count = static_cast<size_t>(length * static_cast<float>(sampleRate));
    auto samples = std::make_shared<std::vector<float>>(count);
    const bool noise = clip.synth == engine::AudioSynth::Noise ||
                       (clip.synth == engine::AudioSynth::None && SoundsLikeNoise(clip.name));
    // Tests the clip's own length, so a clip without one gets 0.35 s and dies away.
    const bool sustained = clip.length > 1.0f;
    const float volume = engine::Clamp01(clip.volume) * (noise ? 0.35f : 0.3f);
    const float frequency = clip.frequency > 0 ? clip.frequency : 440.0f;
    NoiseSource source(static_cast<uint32_t>(std::hash<std::string>{}(clip.name)));
    float smoothed = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float value;
        if (noise) {
            // Low-passed white noise sounds like water rather than hiss.
            smoothed += (source.Next() - smoothed) * 0.18f;
            // Smoothing lowers the noise level; doubling restores some of it.
            value = smoothed * 2.0f;
        } else {
            const float phase = 2.0f * engine::kPi * frequency * t;
            // The octave overtone can lift the sum to 1.25 at most, so with the 0.3 tone factor a
            // sample stays within 0.375.
            value = std::sin(phase) + 0.25f * std::sin(2.0f * phase);
        }
        (*samples)[i] = value * volume * Envelope(t, length, sustained);
    }
    return samples;
}

Samples LoadWavClip(const std::filesystem::path& file, int sampleRate) {
    SDL_AudioSpec wav{};
    Uint8* raw = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &raw, &bytes)) return nullptr;
    const SdlWavPtr buffer(raw);
    // One stream converts format, channels and rate together: a second of 22050 Hz stereo comes
    // out as about 48000 mono floats at a 48000 rate.
    const SdlAudioStreamPtr stream(
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, sampleRate));
    if (!stream) return nullptr;
    SDL_AudioStreamPut(stream.get(), buffer.get(), static_cast<int>(bytes));
    // The resampler can hold back trailing samples until it is flushed, and the size query below
    // would miss them.
    SDL_AudioStreamFlush(stream.get());
    std::vector<float> out(static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) /
                           sizeof(float));
    const int got =
        SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
    // SDL reports bytes, or -1 on error. The buffer is cut to what really arrived, and an empty
    // result counts as a failed load.
    out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
    if (out.empty()) return nullptr;
    return std::make_shared<const std::vector<float>>(std::move(out));
}

}  // namespace frontend
