/*
 * Keeps a source's state (stopped, playing or paused) and its position in the clip, which the
 * service moves forward through Advance once per frame. The listener pause is not a state of its
 * own: Advance and the audibility queries ask the service for it, so lifting it needs no work per
 * source. Gain is likewise computed on request from the current volume, listener and mixer values.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {

void AudioSource::OnCreate() {
    AudioService::Of(world()).Attach(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    // Resuming leaves the position and the serial alone, so the output sees the same playback go
    // on rather than a restart.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    ++playSerial_;
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
    // FindService can give null, so stopping works in a world that has no audio service.
    if (AudioService* service = world().FindService<AudioService>())
        service->StoppedOneShots(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning("PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!isActiveAndEnabled()) {
        LogWarning("Can not play a disabled audio source");
        return;
    }
    AudioService::Of(world()).PlayedOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length : 0.0f;
    // Without a clip the upper bound is 0, so the position can only be 0.
    time_ = Clamp(seconds, 0.0f, Max(length, 0.0f));
}

float AudioSource::effectiveGain() const {
    if (mute) return 0.0f;
    if (ignoreListenerVolume) return Clamp01(volume);
    const AudioService* service = world().FindService<AudioService>();
    return Clamp01(volume) * (service ? service->listenerVolume() : 1.0f);
}

float AudioSource::outputGain() const {
    const float gain = effectiveGain();
    return outputMixer ? gain * outputMixer->GroupGain(outputGroup) : gain;
}

bool AudioSource::isPausedByListener() const {
    if (ignoreListenerPause) return false;
    const AudioService* service = world().FindService<AudioService>();
    return service && service->listenerPaused();
}

bool AudioSource::isAudible() const {
    return isPlaying() && !isPausedByListener() && effectiveGain() > 0.0f;
}

void AudioSource::Advance(float dt) {
    if (state_ != State::Playing || isPausedByListener()) return;
    // A negative pitch counts as 0: the source holds its position instead of running backwards.
    time_ += dt * Max(pitch, 0.0f);
    const float length = clip ? clip->length : 0.0f;
    if (time_ < length) return;
    if (!loop) {
        state_ = State::Stopped;
        time_ = 0.0f;
    } else {
        // The remainder keeps the overshoot, so a loop does not drift: at length 1, a time of 1.02
        // becomes 0.02. A zero length is handled apart because fmod by zero gives NaN.
        time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
    }
}

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    REELCRAFT_FIELD(b, clip);
    REELCRAFT_FIELD(b, volume);
    REELCRAFT_FIELD(b, pitch);
    REELCRAFT_FIELD(b, loop);
    REELCRAFT_FIELD(b, mute);
    REELCRAFT_FIELD(b, playOnAwake);
    REELCRAFT_FIELD(b, ignoreListenerVolume);
    REELCRAFT_FIELD(b, ignoreListenerPause);
    REELCRAFT_FIELD(b, outputMixer);
    REELCRAFT_FIELD(b, outputGroup);
    b.Operation("Play", &AudioSource::Play);
    b.Operation("Pause", &AudioSource::Pause);
    b.Operation("UnPause", &AudioSource::UnPause);
    b.Operation("Stop", &AudioSource::Stop);
    // Bound through the one-argument wrapper, since a default argument is not part of a member
    // function pointer's type.
    b.Operation("PlayOneShot", &AudioSource::PlayOneShotOperation);
}

}  // namespace engine
