#pragma once
// Advances the level's task list once, `Delay` scaled seconds after the scene starts.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class AutoTaskUpdate : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoTaskUpdate>& b);

    float Delay = 0;
    bool IsOnce = false;

    void OnStart() override;
    // The scheduled call; a second call (scheduled again) changes nothing.
    void TaskUpdateOnce();
};
