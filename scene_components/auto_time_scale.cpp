/*
 * Writes its value once, at start, to the world's shared clock; later field changes do nothing.
 */
#include "scene_components/auto_time_scale.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void AutoTimeScale::OnStart() {
    world().time().timeScale = TimeScale;
}

void AutoTimeScale::Describe(engine::TypeBuilder<AutoTimeScale>& b) {
    REELCRAFT_FIELD(b, TimeScale);
}
