/*
 * Waits until the fishing system reports a caught loot while its rod holds this very object as the
 * float, then starts the effects and animates the dip. Bite sets the latch that moves OnUpdate
 * from waiting to animating.
 */
#include "fishing_scene/bite_cue.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"

void BiteCue::Describe(engine::TypeBuilder<BiteCue>& b) {
    REELCRAFT_FIELD(b, dip);
    REELCRAFT_FIELD(b, splash);
    REELCRAFT_FIELD(b, cue);
    REELCRAFT_FIELD(b, dipDepth);
    REELCRAFT_FIELD(b, dipSeconds);
    REELCRAFT_FIELD(b, onBite);
}

float BiteCue::DipAt(float seconds) const {
    if (dipSeconds <= 0 || seconds < 0 || seconds >= dipSeconds) return 0;
    const float u = seconds / dipSeconds;  // 0..1 over both dips
    const float depth = u < 0.5f ? dipDepth : dipDepth * 0.5f;
    // Each half of u spans one hump of the sine: with 0.08 m and 0.8 s, the depth is 0.08 at 0.2 s
    // and 0.04 at 0.6 s.
    return depth * std::abs(std::sin(2.0f * engine::kPi * u));
}

void BiteCue::OnUpdate() {
    if (!bitten_) {
        const Reelcraft::Fishing::FishingSystem* system =
            Reelcraft::Fishing::FishingSystem::instance.Get();
        const Reelcraft::Fishing::Rod::FishingRod* rod =
            system ? system->_fishingRod.Get() : nullptr;
        if (system && rod && system->_advanced._caughtLoot && rod->_fishingFloat.Get() == &object())
            Bite();
        return;
    }
    engine::Object* part = dip.Get();
    // The frame that first passes dipSeconds still runs; DipAt then returns 0, which puts the part
    // back exactly at rest.
    if (!part || sinceBite_ > dipSeconds) return;
    sinceBite_ += world().time().deltaTime;
    part->transform().SetLocalPosition(rest_ - engine::Vector3{0, DipAt(sinceBite_), 0});
}

void BiteCue::Bite() {
    bitten_ = true;
    sinceBite_ = 0;
    if (const engine::Object* part = dip.Get()) rest_ = part->transform().localPosition();
    if (engine::ParticleSystem* burst = splash.Get()) burst->Play();
    if (engine::AudioSource* sound = cue.Get()) sound->Play();
    onBite.Raise();
}
