/*
 * Makes the FishRef handle known to the engine's type builder.
 */
#include "fishing_scene/cs_fsih_ref.h"

#include "engine/core/registry.h"

void CsFsihRef::Describe(engine::TypeBuilder<CsFsihRef>& b) {
    REELCRAFT_FIELD(b, FishRef);
}
