#pragma once
// An endless pulse of its object's scale, started and stopped by buttons. Stopping kills the
// pulse where it stands, without completing it.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class Motion_Position : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Motion_Position>& b);

    static constexpr float kPulseSeconds = 1;

    void StartTweening();
    void StopTweening();
};
