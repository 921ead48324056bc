#pragma once
// Delayed switches of whole objects: each time the component is enabled it waits `Delay` seconds
// of scaled time and then switches its own object (SetActiveStatus) or a list of objects
// (SetActiveStatusMultiObj) on or off. Deactivating the object ends a wait in progress.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "scene_components/activation_status.h"

namespace engine {
class Object;
}

class SetActiveStatus : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SetActiveStatus>& b);

    ActiveStatus activeStatus = ActiveStatus::Active;
    float Delay = 0;

    void OnEnable() override;

private:
    engine::Routine SwitchAfterDelay();
};

class SetActiveStatusMultiObj : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SetActiveStatusMultiObj>& b);

    ObjActiveStatus activeStatus = ObjActiveStatus::Active;
    float Delay = 0;
    std::vector<engine::Ref<engine::Object>> Obj;

    void OnEnable() override;

private:
    engine::Routine SwitchAfterDelay();
};
