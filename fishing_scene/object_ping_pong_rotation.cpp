/*
 * Derives the prop's whole rotation from the world clock, so no angle accumulates between steps.
 */
#include "fishing_scene/object_ping_pong_rotation.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "fishing_scene/triangle_wave.h"

void ObjectPingPongRotation::OnPhysicsStep() {
    const float v = world().time().Now() * rotationSpeed;
    // With the defaults, 10 s gives 20 degrees up from -45, so z is -25.
    const float z = minAngle + TriangleWave(v, maxAngle - minAngle);
    transform().SetLocalEulerAngles({kTiltX, 0, z});
}

void ObjectPingPongRotation::Describe(engine::TypeBuilder<ObjectPingPongRotation>& b) {
    REELCRAFT_FIELD(b, minAngle);
    REELCRAFT_FIELD(b, maxAngle);
    REELCRAFT_FIELD(b, rotationSpeed);
}
