#pragma once
// A light source the windowed player shades with.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // metres, point and spot lights
    float spotAngle = 30;  // degrees, spot lights
};

}  // namespace engine
