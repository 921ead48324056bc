#pragma once
// Sets the game's time scale before its first frame. Left at 0 it stops scaled time.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class AutoTimeScale : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoTimeScale>& b);

    float TimeScale = 0;

    void OnStart() override;
};
