#pragma once
// Swings a prop (a hanging sign) back and forth about its local Z axis, set each physics step
// from the time since start, with the X tilt of the prop's hanging fixed.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class ObjectPingPongRotation : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ObjectPingPongRotation>& b);

    static constexpr float kTiltX = 72.19f;

    float minAngle = -45;     // degrees
    float maxAngle = 45;      // degrees
    float rotationSpeed = 2;  // degrees per second

    void OnPhysicsStep() override;
};
