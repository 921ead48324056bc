/*
 * Advances the attached sources at the start of a frame and reports the playing ones to the output
 * at its end. The list holds raw pointers: a source enters it from its OnCreate and must leave
 * through OnComponentDestroyed before its memory goes. One-shots skip the frame cycle and are
 * recorded and handed to the output at once.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/runtime/world.h"

namespace engine {

AudioService& AudioService::Of(World& world) {
    return world.Service<AudioService>();
}

void AudioService::Attach(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioService::OnComponentDestroyed(Component& component) {
    // Compares addresses as Component pointers, so a destroyed component of another type simply
    // matches nothing.
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(),
                       [&](AudioSource* s) { return static_cast<Component*>(s) == &component; }),
        sources_.end());
}

void AudioService::BeginFrame() {
    const float dt = world_->time().deltaTime;
    for (AudioSource* source : sources_) source->Advance(dt);
}

void AudioService::EndOfFrame() {
    if (!output_) return;
    output_->BeginVoices();
    for (const AudioSource* source : sources_) {
        if (!source->isPlaying() || source->IsDestroyed()) continue;
        AudioVoice voice;
        voice.source = source->entityId();
        voice.clip = source->clip.get();
        voice.time = source->time();
        voice.gain = source->outputGain();
        voice.pitch = source->pitch;
        voice.loop = source->loop;
        voice.audible = !source->isPausedByListener();
        voice.playSerial = source->playSerial();
        output_->Voice(voice);
    }
    output_->EndVoices();
}

void AudioService::PlayedOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip,
                                 float volumeScale) {
    // At 256 records the oldest 128 go in one erase, so the shifting cost is not paid on each
    // later one-shot.
    if (oneShots_.size() >= kOneShotHistory)
        oneShots_.erase(oneShots_.begin(), oneShots_.begin() + kOneShotHistory / 2);
    OneShotRecord record;
    record.source = &source;
    record.volumeScale = volumeScale;
    // A negative scale becomes 0, but there is no upper limit here: a scale of 2 doubles the gain.
    record.gain = source.outputGain() * Max(volumeScale, 0.0f);
    record.audible = !source.isPausedByListener();
    record.frame = world_->time().frameCount;
    record.clip = std::move(clip);
    if (output_) output_->PlayOneShot(source.entityId(), *record.clip, record.gain, source.pitch);
    oneShots_.push_back(std::move(record));
}

void AudioService::StoppedOneShots(AudioSource& source) {
    if (output_) output_->StopOneShots(source.entityId());
}

}  // namespace engine
