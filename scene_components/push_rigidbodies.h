#pragma once
// Lets a character controller shove loose bodies: each new hit on a non-kinematic rigid body
// gets an impulse of pushPower along the controller's horizontal move.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class PushRigidbodies : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PushRigidbodies>& b);

    float pushPower = 2;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
