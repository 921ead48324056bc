/*
 * Turns objects towards a target by blending the current rotation with a look rotation, a share of
 * the remaining turn per frame. One component uses the look rotation as it is; the other first
 * passes it through Limit and keeps its rotation for the frame when Limit refuses.
 */
#include "scene_components/look_at_aids.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/runtime/world.h"

namespace {
constexpr float kSmallestW = 1e-6f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Limits as a scene gives them: a low above the high gives the high, and nothing is undefined.
float Limited(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}
}  // namespace

void SmoothLookAt::OnUpdate() {
    const engine::Object* aim = target.Get();
    if (!aim) return;
    engine::Transform& self = transform();
    const engine::Vector3 toward = aim->transform().position() - self.position();
    // A zero offset has no direction to look along.
    if (toward == engine::Vector3{0, 0, 0}) return;
    // A frame of 0.02 s gives a share of 0.2; from 0.1 s on the clamp holds it at 1, so a long
    // frame cannot overshoot.
    const float share = engine::Clamp01(world().time().deltaTime * kTurnRate);
    self.SetRotation(
        engine::Slerp(self.rotation(), engine::Quaternion::LookRotation(toward), share));
}

void SmoothLookAt::Describe(engine::TypeBuilder<SmoothLookAt>& b) {
    REELCRAFT_FIELD(b, target);
}

bool CustomLookAt::Limit(engine::Quaternion look, engine::Quaternion& limited) const {
    if (std::fabs(look.w) < kSmallestW) return false;
    // Dividing by w gives tangents of half angles: a pure pitch of 60 degrees has x / w = tan 30 =
    // 0.577, and 2 * atan returns 60.
    const float x = look.x / look.w;
    const float y = look.y / look.w;
    const float z = look.z / look.w;
    const float pitch = Limited(2 * std::atan(x) * kDegrees, xMin, xMax);
    const float yaw = Limited(2 * std::atan(y) * kDegrees, yMin, yMax);
    // With w set to 1 the result is not of unit length, so the caller normalises it.
    limited = {std::tan(pitch / 2 / kDegrees), std::tan(yaw / 2 / kDegrees), z, 1};
    return true;
}

void CustomLookAt::OnUpdate() {
    const engine::Object* aim = target.Get();
    if (!aim) return;
    engine::Transform& self = transform();
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(aim->transform().position() - self.position());
    engine::Quaternion limited;
    if (!Limit(look, limited)) return;
    const float share = engine::Clamp01(speed * world().time().deltaTime);
    self.SetRotation(engine::Lerp(self.rotation(), limited.Normalized(), share));
}

void CustomLookAt::Describe(engine::TypeBuilder<CustomLookAt>& b) {
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, xMin);
    REELCRAFT_FIELD(b, xMax);
    REELCRAFT_FIELD(b, yMin);
    REELCRAFT_FIELD(b, yMax);
}
