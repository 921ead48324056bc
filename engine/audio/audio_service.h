#pragma once
// The audio of one world: the listener's volume and pause, the sources, the one-shots played
// (kept for tests and scenario reports) and the optional output that makes them heard.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/core/world_service.h"

namespace engine {

class AudioSource;
class World;

struct OneShotRecord {
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    float gain = 0.0f;  // the source's output gain times the volume scale
    bool audible = true;
    int64_t frame = 0;
};

class AudioService final : public WorldService {
public:
    // The record keeps the latest one-shots only, so a long session does not grow it forever.
    static constexpr size_t kOneShotHistory = 256;

    explicit AudioService(World& world) : world_(&world) {}
    static AudioService& Of(World& world);

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume) {
        listenerVolume_ = volume == volume ? Clamp01(volume) : 0;
    }
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    // The output is not owned; clear it (null) before it goes away.
    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    void ClearOneShots() { oneShots_.clear(); }
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Sources advance with this frame's scaled time before any game code runs.
    void BeginFrame() override;
    // The output hears the state game code left this frame.
    void EndOfFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    friend class AudioSource;
    World* world_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    AudioOutput* output_ = nullptr;
    std::vector<AudioSource*> sources_;
    std::vector<OneShotRecord> oneShots_;

    void Attach(AudioSource& source);
    void PlayedOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void StoppedOneShots(AudioSource& source);
};

}  // namespace engine
