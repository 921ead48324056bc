/*
 * Finds the world's main camera and hands its transform to the tween service, which plays the
 * shake, so the caller does not have to drive it.
 */
#include "fishing_scene/camera_shake.h"

#include "engine/render/camera.h"
#include "engine/tween/tween_service.h"
#include "engine/runtime/world.h"

void ShakeMainCamera(engine::World& world, float duration, float strength, int vibrato,
                     float randomness, int loops) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return;
    engine::Tweens(world)
        .DoShakeRotation(camera->transform(), duration, strength, vibrato, randomness, true,
                         engine::ShakeRandomness::Full)
        .SetLoops(loops);
}
