/*
 * Enters the fishing controller and the types its settings are made of in the shared type
 * registry.
 */
#include "fishing/register_fishing_system.h"

#include "engine/core/registry.h"
#include "fishing/fishing_system.h"

namespace Reelcraft::Fishing {

void RegisterFishingSystemTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<LootCatchType>({"SpawnItem", "InvokeEvent"});
    r.RegisterRecord<LootCatchEvent>("LootCatchEvent");
    r.RegisterRecord<AdvancedSettings>("AdvancedSettings");
    // Scenes give this string as a component's "type".
    r.RegisterComponent<FishingSystem>("FishingSystem");
}

}  // namespace Reelcraft::Fishing
