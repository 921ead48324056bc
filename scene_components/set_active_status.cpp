/*
 * Starts a coroutine at each enabling that sleeps for `Delay` and then sets the active state. The
 * status is read after the wait, so a value changed in the meantime still counts. A status other
 * than on or off changes nothing in either class.
 */
#include "scene_components/set_active_status.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

void SetActiveStatus::OnEnable() {
    StartRoutine(SwitchAfterDelay());
}

engine::Routine SetActiveStatus::SwitchAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    if (activeStatus == ActiveStatus::Active)
        object().SetActive(true);
    else if (activeStatus == ActiveStatus::DeActive)
        object().SetActive(false);
}

void SetActiveStatus::Describe(engine::TypeBuilder<SetActiveStatus>& b) {
    REELCRAFT_FIELD(b, activeStatus);
    REELCRAFT_FIELD(b, Delay);
}

void SetActiveStatusMultiObj::OnEnable() {
    StartRoutine(SwitchAfterDelay());
}

engine::Routine SetActiveStatusMultiObj::SwitchAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    // Without this check an unknown status would make `active` false below and switch the objects
    // off.
    if (activeStatus != ObjActiveStatus::Active && activeStatus != ObjActiveStatus::DeActive)
        co_return;
    const bool active = activeStatus == ObjActiveStatus::Active;
    for (const engine::Ref<engine::Object>& target : Obj)
        if (engine::Object* o = target.Get()) o->SetActive(active);
}

void SetActiveStatusMultiObj::Describe(engine::TypeBuilder<SetActiveStatusMultiObj>& b) {
    REELCRAFT_FIELD(b, activeStatus);
    REELCRAFT_FIELD(b, Delay);
    REELCRAFT_FIELD(b, Obj);
}
