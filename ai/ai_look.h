#pragma once
// Turns its object slowly, each physics step, towards the nearest object carrying one of
// `TargetTag` (a head turning to a "Face"). It searches until it has a target, with no range
// limit, and does not turn in a step that searches.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Object;
}

class AILook : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AILook>& b);

    static constexpr float kTurnRate = 3.0f;  // blend fraction per second
    static constexpr float kUnlimited = 2147483648.0f;

    std::vector<std::string> TargetTag{"Face"};
    engine::Ref<engine::Object> target;

    void OnPhysicsStep() override;

private:
    std::vector<engine::Object*> found_;
};
