/*
 * Both components start a routine when enabled, wait, and then pass their list to one shared
 * helper. They differ in that the first chooses on or off from its status, while the second can
 * only switch off.
 */
#include "scene_components/auto_active.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
void SetAllActive(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
    // An empty reference, or one whose object is gone, is skipped and the rest are still switched.
    for (const engine::Ref<engine::Object>& target : objects)
        if (engine::Object* o = target.Get()) o->SetActive(active);
}
}  // namespace

void AutoActive::OnEnable() {
    StartRoutine(SwitchAfterDelay());
}

engine::Routine AutoActive::SwitchAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    // Status and list are read after the wait, so changes made during the delay count.
    if (activeStatus == Status::Active)
        SetAllActive(TargetObj, true);
    else if (activeStatus == Status::DeActive)
        SetAllActive(TargetObj, false);
}

void AutoActive::Describe(engine::TypeBuilder<AutoActive>& b) {
    REELCRAFT_FIELD(b, activeStatus);
    REELCRAFT_FIELD(b, TargetObj);
    REELCRAFT_FIELD(b, Delay);
}

void AutoDeActiveObjects::OnEnable() {
    StartRoutine(SwitchOffAfterDelay());
}

engine::Routine AutoDeActiveObjects::SwitchOffAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    SetAllActive(ObjectsToActive, false);
}

void AutoDeActiveObjects::Describe(engine::TypeBuilder<AutoDeActiveObjects>& b) {
    REELCRAFT_FIELD(b, ObjectsToActive);
    REELCRAFT_FIELD(b, Delay);
}
