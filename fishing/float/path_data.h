#pragma once
// One point of a hooked float's path on the water.
#include <cstdint>

#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace Reelcraft::Fishing::Float {

enum class SubstrateType : int32_t { Water = 0, Land = 1, InAir = 2 };
constexpr int EnumCount(SubstrateType) {
    return 3;
}

struct PathData {
    static void Describe(engine::TypeBuilder<PathData>& b);

    engine::Vector3 _pathPoint;
    engine::Vector3 _waterNormal = engine::Vector3::Up();
};

}  // namespace Reelcraft::Fishing::Float
