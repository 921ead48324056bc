#pragma once
// Plays a clip on an object. Position advances with scaled game time (times the pitch); a clip
// that does not loop stops at its end. Play restarts a playing source from the beginning and
// resumes a paused one. Disabling the source stops it; with playOnAwake it plays again on enable.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {

class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& b);

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    std::shared_ptr<AudioMixer> outputMixer;
    std::string outputGroup;  // a group of outputMixer

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays a clip over whatever the source plays, without changing its state.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // Started and neither stopped nor paused by Pause(); the listener pause does not count.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return time_; }
    void SetTime(float seconds);

    // volume x listener volume (unless ignored) x (mute ? 0 : 1).
    float effectiveGain() const;
    // effectiveGain through the mixer group's volume.
    float outputGain() const;
    bool isPausedByListener() const;
    // Playing, not held by the listener pause, and not silent.
    bool isAudible() const;
    uint64_t playSerial() const { return playSerial_; }

private:
    friend class AudioService;
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    float time_ = 0.0f;
    uint64_t playSerial_ = 0;

    void Advance(float dt);
    // Event bindings name a clip only.
    void PlayOneShotOperation(std::shared_ptr<AudioClip> oneShot) {
        PlayOneShot(std::move(oneShot));
    }
};

}  // namespace engine
