#pragma once
// Flies or drives its object round a closed loop of way-points at a constant speed: it heads for
// the current point and moves on to the next once nearer than `Stop`.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Object;
}

class WayPoints : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<WayPoints>& b);

    std::vector<engine::Ref<engine::Object>> wayPoints;
    float Stop = 0;
    int32_t speed = 10;

    // Run-time state.
    int32_t wayPointIndex = 0;

    void OnUpdate() override;
};
