#pragma once
// The two bars of the fishing HUD as the scene describes them. A bar's fill is its object's
// scale along one axis; its image can be tinted by a gradient.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Image;
}

enum class FillDirection : int32_t { Vertical = 0, Horizontal = 1 };
constexpr int EnumCount(FillDirection) {
    return 2;
}

// The colour defaults are authored as 255 per channel; clamped before use, they are opaque white.
struct FishingLineLoadBar {
    static void Describe(engine::TypeBuilder<FishingLineLoadBar>& b);

    engine::Ref<engine::Object> _UIObject;
    engine::Ref<engine::Object> _loadBar;
    FillDirection _fillDirection = FillDirection::Vertical;
    bool _enableColorGradient = false;
    engine::Ref<engine::Image> _loadBarImage;
    engine::Color _minLineLoadColor{255, 255, 255, 255};
    engine::Color _maxLineLoadColor{255, 255, 255, 255};
    engine::Color _overloadLineColor{255, 255, 255, 255};
};

struct CastForceBar {
    static void Describe(engine::TypeBuilder<CastForceBar>& b);

    engine::Ref<engine::Object> _UIObject;
    engine::Ref<engine::Object> _castBar;
    FillDirection _fillDirection = FillDirection::Vertical;
    bool _enableColorGradient = false;
    engine::Ref<engine::Image> _castBarImage;
    engine::Color _minCastForceColor{255, 255, 255, 255};
    engine::Color _maxCastForceColor{255, 255, 255, 255};
};
