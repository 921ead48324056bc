#pragma once
// Sits on a reveal object: when the reveal first shows, the catch sequencer returns to its
// initial step (which completes the level) and the view widens again.
#include "engine/core/component.h"

class ResetUiFish : public engine::Component {
public:
    void OnStart() override;
};
