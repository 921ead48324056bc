#pragma once
// How a rod draws its line: where it starts, how many points it has, how much it sags.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace Reelcraft::Fishing::Rod {

struct FishingLineSettings {
    static void Describe(engine::TypeBuilder<FishingLineSettings>& b);

    engine::Ref<engine::Object> _lineAttachment;
    engine::Vector2 _resolutionRange{40, 10};
    float _simulateGravity = -1;
    engine::Color _color{0, 0, 0, 1};
    float _width = 0.005f;
};

}  // namespace Reelcraft::Fishing::Rod
