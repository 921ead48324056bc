#pragma once
// A pointer that swings over a bar of multiplier zones while its "Swing" clip plays, and reports
// the multiplier of the zone it is over. The clip's time drives it: out and back once per pass.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class ClipAnimation;
class RectTransform;
}  // namespace engine

class MovingPointer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MovingPointer>& b);

    std::vector<int> multipliers{2, 3, 5, 3, 2};  // the zones, left to right, equally wide
    float barWidth = 500;                         // what the pointer sweeps, centred on 0
    int currentMultiplier = 2;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::ClipAnimation* animation_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
};
