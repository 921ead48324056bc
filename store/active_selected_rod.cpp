/*
 * Reads the stored index once, at start, and activates that entry of the list. The other rods are
 * not touched, so one left active in the scene stays visible.
 */
#include "store/active_selected_rod.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

void ActiveSelectedRod::OnStart() {
    const int equipped = world().settings().GetInt(ProgressKeys::kEquipedItem);
    // The store outlives content changes: a stored index may name a rod this scene lacks.
    if (equipped < 0 || equipped >= static_cast<int>(Rods.size())) {
        engine::LogWarning(
            fmt::format("ActiveSelectedRod: EquipedItem {} is outside the {} rods; no rod is shown",
                        equipped, Rods.size()));
        return;
    }
    // An index in range can still meet an empty reference; then no rod appears and nothing is
    // logged.
    if (engine::Object* rod = Rods[static_cast<size_t>(equipped)].Get()) rod->SetActive(true);
}

void ActiveSelectedRod::Describe(engine::TypeBuilder<ActiveSelectedRod>& b) {
    REELCRAFT_FIELD(b, Rods);
}
