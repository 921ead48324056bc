#pragma once
// A flying drone on a character controller: it picks random points in a box in the air, eases
// its heading towards them or hovers, and plans again on every collision. No gravity.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class CharacterController;
}

class DroneAI : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DroneAI>& b);

    float Slip = 10;

private:
    engine::Vector3 moveDirection;

public:
    float Speed = 3;
    float AiDelayMax = 10;
    float AiDelayMin = 1;
    engine::Vector3 targetPosition;
    float minPositionX = 200;
    float maxPostionX = 200;
    float minPositionY = 30;
    float maxPostionY = 100;
    float minPositionZ = 200;
    float maxPositionZ = 200;
    int32_t state = 0;  // 0 flies to the target, 1 hovers

private:
    float timethink = 0;
    engine::Ref<engine::CharacterController> characterController;
    bool warnedNoController_ = false;

public:
    engine::Vector3 heading() const { return moveDirection; }
    float thinkTimeLeft() const { return timethink; }

    // Draws the next target, think time and state.
    void Replan();

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
