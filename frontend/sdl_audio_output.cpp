/*
 * Passes the engine's voices and one-shots to a mixer that SDL's audio thread drains. Each frame
 * BeginVoices empties pending_, Voice fills it and EndVoices hands the whole list to mixer_. The
 * mixer is shared with Callback, so the engine-side calls that change it hold the device lock.
 * Samples are fetched from clips_ outside that lock, so making them does not hold up the sound.
 */
#include "frontend/sdl_audio_output.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/world.h"

namespace frontend {
namespace {

// Packs both parts of the id into one number: generation 2 with index 5 gives 0x200000005. The
// cast comes first so the shift has 64 bits to work in.
uint64_t Key(engine::EntityId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// Holds the device lock for a scope, so the mixer never sees half a frame's changes.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        // Zero means no device opened, so no callback runs and there is nothing to lock.
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput(const std::filesystem::path& contentDir)
    : audio_(SDL_INIT_AUDIO), clips_(contentDir, kSampleRate), mixer_(kSampleRate) {
    // Its destructor restores stderr on every way out, including the early returns below.
    struct Unmute {
        QuietStderr& quiet;
        ~Unmute() { quiet.Restore(); }
    } unmute{quiet_};
    if (!audio_.ok()) {
        error_ = audio_.error();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 1024 frames at 48000 per second is about 21 ms per callback.
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Keep our float stereo format; SDL converts when the device differs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL opens devices paused, so the callback starts only here, with the mixer already built.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callback before mixer_, which it uses, is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // A frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames. SDL already holds the
    // device lock during the callback.
    output.mixer_.Mix(reinterpret_cast<float*>(stream),
                      bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioOutput::Prepare(engine::World& world) {
    const engine::AudioService* audio = world.FindService<engine::AudioService>();
    if (!audio) return;
    for (const engine::AudioSource* source : audio->sources())
        if (source && source->clip) clips_.Get(*source->clip);
}

void SdlAudioOutput::BeginVoices() {
    pending_.clear();
}

void SdlAudioOutput::Voice(const engine::AudioVoice& voice) {
    if (!voice.clip) return;
    VoiceUpdate u;
    u.source = Key(voice.source);
    u.playSerial = voice.playSerial;
    u.samples = clips_.Get(*voice.clip);
    u.time = voice.time;
    u.gain = voice.gain;
    u.pitch = voice.pitch;
    u.loop = voice.loop;
    u.audible = voice.audible;
    pending_.push_back(std::move(u));
}

void SdlAudioOutput::EndVoices() {
    const DeviceLock lock(device_);
    // The whole frame goes over under one lock, so the callback mixes either the old set or the
    // new.
    mixer_.ApplyFrame(pending_);
}

void SdlAudioOutput::PlayOneShot(engine::EntityId source, const engine::AudioClip& clip, float gain,
                                 float pitch) {
    Samples samples = clips_.Get(clip);
    const DeviceLock lock(device_);
    mixer_.AddOneShot(Key(source), std::move(samples), gain, pitch);
}

void SdlAudioOutput::StopOneShots(engine::EntityId source) {
    const DeviceLock lock(device_);
    mixer_.StopOneShots(Key(source));
}

}  // namespace frontend
