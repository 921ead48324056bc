#include "flow/panel_dimmer.h"

bool PanelDimmer::AnyPanelShown() const {
    for (const engine::Ref<engine::Object>& panel : panels)
        if (const engine::Object* p = panel.Get(); p && p->activeInHierarchy()) return true;
    return false;
}

void PanelDimmer::Refresh() {
    engine::Object* shade = dim.Get();
    if (!shade) return;
    const bool shown = AnyPanelShown();
    if (shade->activeSelf() != shown) shade->SetActive(shown);
}
