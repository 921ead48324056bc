/*
 * Eases the object's yaw towards the tagged fish and keeps it within the two limits, with pitch
 * and roll at 0. The fish is sought at start and again in each update while the handle is empty.
 */
#include "fishing_scene/camera_look_at_fish.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/runtime/world.h"

void CameraLookAtFish::FindFish() {
    if (engine::Object* found = world().FindWithTag(kFishTag))
        fish = engine::Ref<engine::Object>(found);
}

void CameraLookAtFish::OnStart() {
    FindFish();
}

void CameraLookAtFish::OnUpdate() {
    if (!fish) FindFish();
    const engine::Object* target = fish.Get();
    if (!target) return;
    engine::Vector3 flat = target->transform().position() - transform().position();
    flat.y = 0;
    const float length = flat.Length();
    flat = length > 1e-5f ? flat / length : engine::Vector3::Zero();
    // A zero direction looks along the identity.
    const engine::Quaternion look = engine::Quaternion::LookRotation(flat);
    // Capped at 1 so that a long frame lands on the target direction instead of passing it.
    const float fraction = engine::Clamp01(followSpeed * world().time().deltaTime);
    const engine::Quaternion blended = engine::Lerp(transform().rotation(), look, fraction);
    float yaw = blended.EulerAngles().y;
    // Brings a yaw such as 350 to -10 before the clamp, so limits on both sides of 0 work.
    if (yaw > 180) yaw -= 360;
    yaw = engine::Clamp(yaw, minYRotation, maxYRotation);
    transform().SetEulerAngles({0, yaw, 0});
}

void CameraLookAtFish::Describe(engine::TypeBuilder<CameraLookAtFish>& b) {
    REELCRAFT_FIELD(b, followSpeed);
    REELCRAFT_FIELD(b, minYRotation);
    REELCRAFT_FIELD(b, maxYRotation);
    b.State("fish", &CameraLookAtFish::fish);
}
