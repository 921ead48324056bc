#pragma once
// Authoring markers: a cube or sphere of a colour and size, or a sphere of a radius, that an
// editor draws to show where something sits. The running game does nothing with them; they are
// registered so content can carry them.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

class GizmoObjects : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<GizmoObjects>& b);

    enum class Shape : int32_t { Cube = 0, Sphare = 1 };

    Shape shape = Shape::Cube;
    engine::Color color = engine::Color::White();
    float size = 1;
};

constexpr int EnumCount(GizmoObjects::Shape) {
    return 2;
}

class DrawGizmos : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DrawGizmos>& b);

    float radius = 1;
};
