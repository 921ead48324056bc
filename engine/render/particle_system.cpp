/*
 * Models particles as a clock and an emission window, with no per-particle state. Play opens the
 * window at age 0, Simulate moves the clock, and Stop or the end of a non-looping duration closes
 * it; particleCount works the number out from these on demand. OnCreate hands the system to
 * RenderService, which calls Simulate.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/render_service.h"
#include "engine/runtime/world.h"

namespace engine {

void ParticleSystem::OnCreate() {
    world().Service<RenderService>().Add(*this);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

// A hidden system shows nothing when it comes back.
void ParticleSystem::OnDisable() {
    // Ending the emission also lets Play start afresh on the next enable, since it returns at once
    // while emitting_ is set.
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play() {
    if (emitting_) return;
    age_ = 0;
    emitStart_ = 0;
    emitting_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    if (emitting_) {
        emitting_ = false;
        emitEnd_ = age_;
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    emitStart_ = age_;
    if (!emitting_) emitEnd_ = age_;
}

int ParticleSystem::particleCount() const {
    // Alive now: those emitted within the last lifetime.
    const float end = emitting_ ? age_ : emitEnd_;
    // With rate 10, lifetime 0.5 and emission ended at 1, age 1.25 gives the window 0.75 to 1, so
    // 2.5 floors to 2. At age 1.75 the start, 1.25, is past the end and nothing is left.
    const float start = std::max(emitStart_, age_ - main.startLifetime);
    const float span = end - start;
    if (span <= 0 || main.emissionRate <= 0) return 0;
    // The 1e-6 keeps a product just under a whole number from losing a particle. The cap is
    // applied in double, so a huge count can't overflow the cast.
    const double count = std::floor(static_cast<double>(span) * main.emissionRate + 1e-6);
    return static_cast<int>(std::min(count, static_cast<double>(std::max(main.maxParticles, 0))));
}

float ParticleSystem::time() const {
    if (main.duration <= 0) return 0;
    if (main.loop && emitting_) return std::fmod(age_, main.duration);
    return std::min(age_, main.duration);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || (!emitting_ && particleCount() == 0)) return;
    age_ += dt * main.simulationSpeed;
    if (emitting_ && !main.loop && age_ >= main.duration) {
        emitting_ = false;
        // The duration, not age_, ends the window, so a step that overshoots adds no particles.
        emitEnd_ = main.duration;
    }
}

void ParticleMainModule::Describe(TypeBuilder<ParticleMainModule>& b) {
    REELCRAFT_FIELD(b, duration);
    REELCRAFT_FIELD(b, loop);
    REELCRAFT_FIELD(b, startColor);
    REELCRAFT_FIELD(b, startSize);
    REELCRAFT_FIELD(b, startLifetime);
    REELCRAFT_FIELD(b, startSpeed);
    REELCRAFT_FIELD(b, emissionRate);
    REELCRAFT_FIELD(b, maxParticles);
    REELCRAFT_FIELD(b, playOnAwake);
    REELCRAFT_FIELD(b, simulationSpeed);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
    REELCRAFT_FIELD(b, main);
    b.Operation("Play", &ParticleSystem::Play);
    b.Operation("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
    b.Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
