/*
 * Moves the camera a damped step towards its place behind the target on each late update. Yaw and
 * height are eased separately, then the position is built from both and the camera is turned to
 * the target. Without a target it stays where it is.
 */
#include "scene_components/smooth_follow_camera.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/runtime/world.h"

void SmoothFollowCamera::OnLateUpdate() {
    const engine::Object* followed = target.Get();
    if (!followed) return;
    const engine::Transform& aim = followed->transform();
    engine::Transform& self = transform();
    const float dt = world().time().deltaTime;

    const float wantedYaw = aim.eulerAngles().y;
    const float currentYaw = self.eulerAngles().y;
    // From 350 to 10 degrees the difference is -340, which becomes 20: the camera turns 20
    // forward, not 340 back.
    float turn = std::fmod(wantedYaw - currentYaw, 360.0f);
    if (turn < 0) turn += 360.0f;
    if (turn > 180.0f) turn -= 360.0f;
    // The clamp stops a long frame from overshooting: 3 * 0.5 s gives 1, not 1.5.
    const float yaw = currentYaw + turn * engine::Clamp01(rotationDamping * dt);

    const engine::Vector3 position = aim.position();
    const float currentHeight = self.position().y;
    const float newHeight =
        currentHeight + (position.y + height - currentHeight) * engine::Clamp01(heightDamping * dt);

    engine::Vector3 place =
        position - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::Forward() * distance;
    place.y = newHeight;
    self.SetPosition(place);
    self.LookAt(position);
}

void SmoothFollowCamera::Describe(engine::TypeBuilder<SmoothFollowCamera>& b) {
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, distance);
    REELCRAFT_FIELD(b, height);
    REELCRAFT_FIELD(b, heightDamping);
    REELCRAFT_FIELD(b, rotationDamping);
}
