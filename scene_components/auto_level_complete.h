#pragma once
// Completes the level `Delay` seconds of scaled time after each enabling, through the level play
// manager when the scene has one; the manager ignores it when the level already has an outcome.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class AutoLevelComplete : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoLevelComplete>& b);

    float Delay = 0;

    void OnEnable() override;

private:
    engine::Routine CompleteAfterDelay();
};
