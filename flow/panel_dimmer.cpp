/*
 * Keeps the shade's own active flag equal to whether a listed panel is active in the hierarchy, so
 * a panel under a hidden parent doesn't count.
 */
#include "flow/panel_dimmer.h"

#include "engine/core/registry.h"

void PanelDimmer::Describe(engine::TypeBuilder<PanelDimmer>& b) {
    REELCRAFT_FIELD(b, dim);
    REELCRAFT_FIELD(b, panels);
}

bool PanelDimmer::AnyPanelShown() const {
    for (const engine::Ref<engine::Object>& panel : panels)
        if (const engine::Object* p = panel.Get(); p && p->activeInHierarchy()) return true;
    return false;
}

void PanelDimmer::Refresh() {
    engine::Object* shade = dim.Get();
    if (!shade) return;
    const bool shown = AnyPanelShown();
    // Compared first so that SetActive runs only on a change, not every frame.
    if (shade->activeSelf() != shown) shade->SetActive(shown);
}
