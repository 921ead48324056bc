/*
 * Turns per-second rates into a step for each frame, moving first and rotating second.
 */
#include "scene_components/auto_move_and_rotate.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void AutoMoveAndRotate::OnUpdate() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    // Stopped time gives no step, so the transform is not touched at all.
    if (dt <= 0) return;
    engine::Transform& t = transform();
    if (moveUnitsPerSecond != engine::Vector3{0, 0, 0})
        t.Translate(moveUnitsPerSecond * dt,
                    moveInWorldSpace ? engine::Space::World : engine::Space::Self);
    // Because the move came first, a self-space move follows the heading from before this frame's
    // turn. At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
    if (rotateDegreesPerSecond != engine::Vector3{0, 0, 0})
        t.Rotate(rotateDegreesPerSecond * dt,
                 rotateInWorldSpace ? engine::Space::World : engine::Space::Self);
}

void AutoMoveAndRotate::Describe(engine::TypeBuilder<AutoMoveAndRotate>& b) {
    REELCRAFT_FIELD(b, rotateDegreesPerSecond);
    REELCRAFT_FIELD(b, rotateInWorldSpace);
    REELCRAFT_FIELD(b, moveUnitsPerSecond);
    REELCRAFT_FIELD(b, moveInWorldSpace);
    REELCRAFT_FIELD(b, isEnabled);
}
