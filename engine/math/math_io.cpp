// Stream output for the math types (used by test failure messages and logging).
#include <ostream>

#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// Floating-point components follow the stream's own precision, six significant digits by default,
// so nearly equal vectors can print alike.
std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& os, Color32 c) {
    // The conversion to int makes a byte-sized channel print as a number and not as a character.
    return os << "RGBA32(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
              << ')';
}
std::ostream& operator<<(std::ostream& os, Rect r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}
std::ostream& operator<<(std::ostream& os, LayerMask m) {
    // std::hex stays set on a stream, so the caller's flags are saved and put back; otherwise
    // later integers would print in hex. A mask of layer 4 alone has value 16 and prints as
    // LayerMask(0x10).
    const auto flags = os.flags();
    os << "LayerMask(0x" << std::hex << m.value << ')';
    os.flags(flags);
    return os;
}

}  // namespace engine
