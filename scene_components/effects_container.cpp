/*
 * Publishes itself through a shared reference and spawns its template on request; an unset
 * template spawns nothing.
 */
#include "scene_components/effects_container.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void EffectsContainer::OnCreate() {
    instance = this;
}

void EffectsContainer::OnDestroy() {
    // Compared by id, so destroying an older container does not clear a newer one's entry.
    if (instance.id() == entityId()) instance.Reset();
}

void EffectsContainer::DroppedFx(engine::Vector3 pos, engine::Quaternion rot) {
    if (DropedEffect.IsSet()) world().Instantiate(DropedEffect, pos, rot);
}

void EffectsContainer::Describe(engine::TypeBuilder<EffectsContainer>& b) {
    REELCRAFT_FIELD(b, DropedEffect);
    b.Operation("DroppedFx", &EffectsContainer::DroppedFx);
}
