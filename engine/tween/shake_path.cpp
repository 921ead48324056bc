/*
 * Draws a shake's swings as a list of rotations and reads that list back at a given progress.
 * BuildShakePath makes all the random draws; ShakeRotationAt makes none, so the same path and
 * progress give the same rotation.
 */
#include "engine/tween/shake_path.h"

#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {

Vector3 RandomDirection(Random& random) {
    const Vector3 v = random.InsideUnitSphere().Normalized();
    return v == Vector3::Zero() ? Vector3::Up() : v;
}

// `base` turned by up to maxDegrees about a random axis across it.
Vector3 Deviate(Vector3 base, float maxDegrees, Random& random) {
    Vector3 axis = Cross(base, RandomDirection(random)).Normalized();
    // The cross product vanishes when the drawn direction runs along base, so another axis has to
    // be found.
    if (axis == Vector3::Zero()) axis = detail::PerpendicularAxis(base);
    const float degrees = random.Range(-maxDegrees, maxDegrees);
    return Quaternion::AngleAxis(degrees, axis) * base;
}

}  // namespace

void BuildShakePath(const ShakeShape& shape, Quaternion start, Random& random,
                    std::vector<Quaternion>& path) {
    // 10 swings a second for 2 s give 20. The floor of 2 leaves one point between the ends and
    // keeps the fade's divisor above zero.
    const int swings = Max(2, static_cast<int>(static_cast<float>(shape.vibrato) * shape.duration));
    const float spread = Clamp(shape.randomness, 0.0f, 180.0f) *
                         (shape.mode == ShakeRandomness::Harmonic ? 0.25f : 1.0f);
    path.assign(static_cast<size_t>(swings) + 1, start);
    Vector3 direction = RandomDirection(random);
    for (int i = 1; i < swings; ++i) {
        // Each swing heads back roughly the way the last one came.
        if (i > 1) direction = Deviate(-direction, spread, random);
        // With 20 swings the first gets 19/19 of the strength and the last 1/19.
        const float fade =
            shape.fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings - 1) : 1.0f;
        path[static_cast<size_t>(i)] =
            start * Quaternion::Euler(Scale(direction, shape.strength) * fade);
    }
}

Quaternion ShakeRotationAt(const std::vector<Quaternion>& path, float s) {
    if (path.empty()) return Quaternion::Identity();
    const int segments = static_cast<int>(path.size()) - 1;
    if (segments == 0 || s >= 1.0f) return path.back();
    // Written as a negation so that a NaN s also gives the first point.
    if (!(s > 0.0f)) return path.front();
    const float position = s * static_cast<float>(segments);
    // For s just below 1 the product can round up to segments; the Min keeps k + 1 inside the
    // path.
    const int segment = Min(static_cast<int>(position), segments - 1);
    const float within = position - static_cast<float>(segment);
    const auto k = static_cast<size_t>(segment);
    if (within == 0.0f) return path[k];
    // Neighbouring swings are close, so a normalised blend in float is as good as a slerp and
    // much cheaper per frame.
    const Quaternion a = path[k];
    Quaternion b = path[k + 1];
    // q and -q are the same rotation, and flipping one makes the blend take the shorter way.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float u = 1.0f - within;
    const Quaternion q{a.x * u + b.x * within, a.y * u + b.y * within, a.z * u + b.z * within,
                       a.w * u + b.w * within};
    const float length = std::sqrt(Dot(q, q));
    return length > kEpsilon ? Quaternion{q.x / length, q.y / length, q.z / length, q.w / length}
                             : a;
}

}  // namespace engine
