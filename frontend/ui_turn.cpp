/*
 * Builds the on-screen rotation of an interface element by walking from it up to the root,
 * composing one turn per rotated ancestor. Inner turns come first, so each parent carries its
 * already turned children.
 */
#include "frontend/ui_turn.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace frontend {

ScreenTurn ScreenTurn::ThenRotate(float degrees, engine::Vector2 pivot) const {
    const float radians = degrees * engine::kDeg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // R * (p - pivot) + pivot, applied to this map's output.
    ScreenTurn out;
    out.a = cs * a - sn * c;
    out.b = cs * b - sn * d;
    out.c = sn * a + cs * c;
    out.d = sn * b + cs * d;
    out.tx = cs * (tx - pivot.x) - sn * (ty - pivot.y) + pivot.x;
    out.ty = sn * (tx - pivot.x) + cs * (ty - pivot.y) + pivot.y;
    return out;
}

ScreenTurn TurnOf(const engine::Object& object, const engine::Object* root) {
    ScreenTurn turn;
    for (const engine::Object* o = &object; o && o != root; o = o->parent()) {
        float z = o->transform().localEulerAngles().z;
        // Brings angles into the range around zero: 330 becomes -30, and 359.9995 falls under the
        // threshold below and is skipped.
        if (z > 180) z -= 360;
        if (std::abs(z) < 1e-3f || !o->GetComponent<engine::RectTransform>()) continue;
        turn = turn.ThenRotate(z, engine::LayoutOf(*o).pivot);
    }
    return turn;
}

}  // namespace frontend
