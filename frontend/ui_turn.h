#pragma once
// The turn of an interface element on the screen. The engine lays rect transforms out without
// their rotation; what is drawn turns about each rotated element's pivot, and a turned parent
// carries its children round its own pivot (the tension meter's needle swings about its base).
#include "engine/math/math.h"

namespace engine {
class Object;
}

namespace frontend {

// A 2D affine map of screen pixels: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct ScreenTurn {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    engine::Vector2 Apply(engine::Vector2 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    // Counter-clockwise by `degrees` (screen y up) about `pivot`, after this turn.
    ScreenTurn ThenRotate(float degrees, engine::Vector2 pivot) const;
};

// The turn of `object`: the Z rotations of it and of its ancestors below `root` (the canvas), each
// about its own laid-out pivot.
ScreenTurn TurnOf(const engine::Object& object, const engine::Object* root);

}  // namespace frontend
