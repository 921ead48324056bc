/*
 * Makes the loot list of a water object settable from scene content.
 */
#include "fishing/loot/fishing_loot.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Loot {

void FishingLoot::Describe(engine::TypeBuilder<FishingLoot>& b) {
    REELCRAFT_FIELD(b, _fishingLoot);
}

}  // namespace Reelcraft::Fishing::Loot
