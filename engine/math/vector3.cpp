/*
 * Turns the direction and blends the length separately, working in double and rounding to float at
 * the end, with separate paths for near-zero, near-parallel and near-opposite inputs.
 */
#include "engine/math/vector3.h"

#include <cmath>

namespace engine {

Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    // Returning the ends directly keeps them exact, free of trigonometric rounding.
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    const float la = a.Length(), lb = b.Length();
    // The negated tests also catch NaN lengths. From zero to (0, 0, 4) at t = 0.25 this gives (0,
    // 0, 1).
    if (!(la > kEpsilon) || !(lb > kEpsilon)) return LerpUnclamped(a, b, t);
    const double length = static_cast<double>(la) + (static_cast<double>(lb) - la) * t;
    const double ax = a.x / static_cast<double>(la), ay = a.y / static_cast<double>(la),
                 az = a.z / static_cast<double>(la);
    const double bx = b.x / static_cast<double>(lb), by = b.y / static_cast<double>(lb),
                 bz = b.z / static_cast<double>(lb);
    double d = ax * bx + ay * by + az * bz;
    // Keeps rounding from taking acos outside its domain.
    d = d > 1.0 ? 1.0 : (d < -1.0 ? -1.0 : d);
    const double theta = std::acos(d);
    double dx, dy, dz;
    if (theta < 1e-7) {
        // Same direction: blend and renormalise.
        dx = ax + (bx - ax) * t;
        dy = ay + (by - ay) * t;
        dz = az + (bz - az) * t;
        const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= n;
        dy /= n;
        dz /= n;
    } else if (3.14159265358979323846 - theta < 1e-6) {
        // Opposite: turn about a perpendicular axis k, direction = a cos(phi) + (k x a) sin(phi).
        const Vector3 ua{static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az)};
        const Vector3 k = detail::PerpendicularAxis(ua);
        // k and ua are perpendicular unit vectors, so p completes the plane of the turn.
        const Vector3 p = Cross(k, ua);
        const double phi = theta * t;
        const double c = std::cos(phi), s = std::sin(phi);
        dx = ax * c + p.x * s;
        dy = ay * c + p.y * s;
        dz = az * c + p.z * s;
    } else {
        const double sinTheta = std::sin(theta);
        // Dividing by sinTheta is why angles near 0 and pi branch off above. For a quarter turn at
        // t = 0.5 both weights are about 0.7071.
        const double wa = std::sin((1.0 - t) * theta) / sinTheta;
        const double wb = std::sin(t * theta) / sinTheta;
        dx = ax * wa + bx * wb;
        dy = ay * wa + by * wb;
        dz = az * wa + bz * wb;
    }
    return {static_cast<float>(dx * length), static_cast<float>(dy * length),
            static_cast<float>(dz * length)};
}

}  // namespace engine
