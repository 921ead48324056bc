/*
 * Sorts entering colliders by their object's tag and answers with effects or a sound. A ghost
 * starts the PlayEffect routine, which draws an index, plays that entry and then holds Isplaying
 * for the quiet period; the flag is what links one run to the next.
 */
#include "scene_components/scary_fx.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"

void FX_Class::Describe(engine::TypeBuilder<FX_Class>& b) {
    REELCRAFT_FIELD(b, FX);
    REELCRAFT_FIELD(b, audioSource);
}

void ScaryFX::OnTriggerEnter(engine::Collider& other) {
    engine::Object& visitor = other.object();
    if (visitor.CompareTag("Ghoost")) {
        StartRoutine(PlayEffect());
    } else if (visitor.CompareTag("ScarySFX")) {
        // The sound comes from the visitor itself and ignores the quiet period; a visitor without
        // an audio source is silent.
        if (engine::AudioSource* creak = visitor.GetComponent<engine::AudioSource>()) creak->Play();
    }
}

engine::Routine ScaryFX::PlayEffect() {
    // A ghost entering during the quiet period is dropped, not queued: one at 3 s plays nothing,
    // even after the 5 s are over.
    if (Isplaying) co_return;
    // The draw covers only effects that exist both as a child and as an entry.
    const engine::Object* container = FxContainer.Get();
    const size_t children = container ? container->childCount() : 0;
    // With 4 children and 3 entries the count is 3 and the draw gives 0 to 2. A missing container
    // gives 0, and the routine ends without starting a quiet period.
    const int count = static_cast<int>(std::min(children, fx_class.size()));
    if (count == 0) co_return;
    RandomNum = world().random().Range(0, count);
    const FX_Class& fx = fx_class[static_cast<size_t>(RandomNum)];
    if (engine::ParticleSystem* particles = fx.FX.Get()) particles->Play();
    if (engine::AudioSource* sound = fx.audioSource.Get()) sound->Play();
    world().platform().Vibrate();
    // Set before the wait, with no suspension since the check at the top, so two ghosts in the
    // same step cannot both get through.
    Isplaying = true;
    co_await engine::WaitSeconds{kQuietSeconds};
    Isplaying = false;
}

void ScaryFX::Describe(engine::TypeBuilder<ScaryFX>& b) {
    REELCRAFT_FIELD(b, FxContainer);
    REELCRAFT_FIELD(b, fx_class);
    REELCRAFT_FIELD(b, RandomNum);
    REELCRAFT_FIELD(b, Isplaying);
}
