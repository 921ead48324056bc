#pragma once
// The navigation demo's walker: sends its agent back and forth between two points.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class NavigationAgent;
}

namespace engine::demo {

class PatrolBetween : public Component {
public:
    static void Describe(TypeBuilder<PatrolBetween>& b);

    Vector3 pointA;
    Vector3 pointB;
    int legs = 0;  // run-time: legs walked so far

    void OnStart() override;
    void OnUpdate() override;

private:
    NavigationAgent* agent_ = nullptr;
};

}  // namespace engine::demo
