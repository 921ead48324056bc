#pragma once
// A particle emitter. Headless it keeps only how many particles are alive: each lives
// startLifetime seconds, emitted at emissionRate per second while the system emits, at most
// maxParticles at once. A non-looping system stops emitting after its duration; its particles
// then die out. The windowed player draws the count as sprites.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

struct ParticleMainModule {
    static void Describe(TypeBuilder<ParticleMainModule>& b);

    float duration = 5;
    bool loop = true;
    Color startColor = Color::White();
    float startSize = 1;
    float startLifetime = 5;
    float startSpeed = 5;
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystem>& b);

    ParticleMainModule main;

    // Starts emitting from time 0; does nothing while it already plays.
    void Play();
    void Stop() { Stop(ParticleStopBehavior::StopEmitting); }
    void Stop(ParticleStopBehavior behavior);
    void Clear();  // removes the particles alive now

    bool isPlaying() const { return emitting_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !emitting_ && particleCount() == 0; }
    int particleCount() const;
    float time() const;  // seconds into the current pass of its duration

    // Advances by scaled seconds (the RenderService).
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float age_ = 0;  // seconds since Play
    float emitStart_ = 0;
    float emitEnd_ = 0;
    bool emitting_ = false;
};

}  // namespace engine
