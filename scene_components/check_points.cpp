/*
 * Walks through a container's children with `CP_Num` as the position in the chain. Start rebuilds
 * the list, hides every child and shows the current one; each `OnGetCP` call then moves on by one.
 */
#include "scene_components/check_points.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* p = o.Get()) p->SetActive(shown);
}
}  // namespace

void CheckPoints::OnStart() {
    instance = this;
    Cp.clear();
    if (const engine::Object* container = Cp_Container.Get())
        for (engine::Object* child : container->children()) Cp.emplace_back(child);
    for (const auto& cp : Cp) Show(cp, false);
    if (CP_Num >= 0 && CP_Num < static_cast<int>(Cp.size())) Show(Cp[CP_Num], true);
}

void CheckPoints::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void CheckPoints::OnGetCP() {
    const int count = static_cast<int>(Cp.size());
    // After the last checkpoint `CP_Num` equals the count, so further calls end here and the
    // message is not logged again.
    if (CP_Num >= count || CP_Num < 0) return;
    ++CP_Num;
    if (CP_Num == count) {
        engine::LogInfo("Level Complete");
        // Returns before the hiding below, so the last checkpoint stays shown.
        return;
    }
    Show(Cp[CP_Num - 1], false);
    Show(Cp[CP_Num], true);
}

void CheckPoints::Describe(engine::TypeBuilder<CheckPoints>& b) {
    REELCRAFT_FIELD(b, Cp_Container);
    b.State("Cp", &CheckPoints::Cp);
    REELCRAFT_FIELD(b, CP_Num);
    b.Operation("OnGetCP", &CheckPoints::OnGetCP);
}
