#pragma once
// Makes the engine's audio heard through an SDL audio device. When no device opens (a server
// without sound) the game plays on silently.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_output.h"
#include "frontend/clip_bank.h"
#include "frontend/quiet_stderr.h"
#include "frontend/sdl_subsystem.h"
#include "frontend/voice_mixer.h"

namespace engine {
class World;
}

namespace frontend {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    static constexpr int kSampleRate = 48000;

    explicit SdlAudioOutput(const std::filesystem::path& contentDir);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool ok() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // Makes the samples of every clip the scene's sources hold, before they first play.
    void Prepare(engine::World& world);

    void BeginVoices() override;
    void Voice(const engine::AudioVoice& voice) override;
    void EndVoices() override;
    void PlayOneShot(engine::EntityId source, const engine::AudioClip& clip, float gain,
                     float pitch) override;
    void StopOneShots(engine::EntityId source) override;

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    // Declared first: it mutes the device probing below and is restored in the constructor.
    QuietStderr quiet_;
    SdlSubsystem audio_;
    SDL_AudioDeviceID device_ = 0;
    std::string error_;
    ClipBank clips_;
    VoiceMixer mixer_;
    std::vector<VoiceUpdate> pending_;
};

}  // namespace frontend
