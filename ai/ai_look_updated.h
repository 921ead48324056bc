#pragma once
// Turns its object quickly, each frame, towards the nearest object carrying one of `TargetTag`
// within `Distance` metres; until one comes that near it keeps its rotation and searches again.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Object;
}

class AILookUpdated : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AILookUpdated>& b);

    static constexpr float kTurnRate = 20.0f;  // blend fraction per second

    std::vector<std::string> TargetTag{"Face"};
    float Distance = 1000;
    engine::Ref<engine::Object> target;

    void OnUpdate() override;

private:
    std::vector<engine::Object*> found_;
};
