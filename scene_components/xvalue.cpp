/*
 * Registers the multiplier, which stays 0 until content sets it.
 */
#include "scene_components/xvalue.h"

#include "engine/core/registry.h"

void Xvalue::Describe(engine::TypeBuilder<Xvalue>& b) {
    REELCRAFT_FIELD(b, multiplier);
}
