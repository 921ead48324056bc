#pragma once
// Delayed switches of lists of objects: each time the component is enabled it waits `Delay`
// seconds of scaled time, then AutoActive switches `TargetObj` on or off as `activeStatus` says
// and AutoDeActiveObjects switches `ObjectsToActive` off (whatever the field's name suggests).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "scene_components/activation_status.h"

namespace engine {
class Object;
}

class AutoActive : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoActive>& b);

    Status activeStatus = Status::Active;
    std::vector<engine::Ref<engine::Object>> TargetObj;
    float Delay = 0;

    void OnEnable() override;

private:
    engine::Routine SwitchAfterDelay();
};

class AutoDeActiveObjects : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoDeActiveObjects>& b);

    std::vector<engine::Ref<engine::Object>> ObjectsToActive;
    float Delay = 0;

    void OnEnable() override;

private:
    engine::Routine SwitchOffAfterDelay();
};
