#pragma once
// One scare effect: a particle system and the sound that goes with it.
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

struct FX_Class {
    static void Describe(engine::TypeBuilder<FX_Class>& b);

    engine::Ref<engine::ParticleSystem> FX;
    engine::Ref<engine::AudioSource> audioSource;
};
