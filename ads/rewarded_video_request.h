#pragma once
// Asks the ads manager for a rewarded video on a button's behalf and raises one of two scene
// events with the answer, so a scene can wire a video to any reward. Online with an ads manager
// the answer is the manager's; online without one, not rewarded; offline nothing happens (the
// scene's own offline notice takes over).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder_fwd.h"

class RewardedVideoRequest : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RewardedVideoRequest>& b);

    engine::Event onRewarded;
    engine::Event onNotRewarded;

    void Request();
};
