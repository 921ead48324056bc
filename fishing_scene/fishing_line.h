#pragma once
// The elastic prop line: a two-point line from a fixed point to a dangling bait, pulling the bait
// back towards the rope's length when it strays farther.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class LineRenderer;
}

class FishingLine : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FishingLine>& b);

    engine::Ref<engine::Object> fixedPoint;
    engine::Ref<engine::Object> fishBait;
    engine::Ref<engine::LineRenderer> lineRenderer;  // none set: the one on this object
    float ropeLength = 5;                            // metres
    float elasticity = 0.5f;                         // fraction of the overshoot per second

    void OnStart() override;
    void OnUpdate() override;

private:
    bool warnedNoLine_ = false;
};
