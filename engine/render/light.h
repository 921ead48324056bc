#pragma once
// A light source the windowed player shades with.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
constexpr int EnumCount(LightType) {
    return 3;
}

class Light : public Component {
public:
    static void Describe(TypeBuilder<Light>& b);

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // metres, point and spot lights
    float spotAngle = 30;  // degrees, spot lights
};

}  // namespace engine
