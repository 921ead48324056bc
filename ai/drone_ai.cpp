/*
 * Steers in two layers: Replan draws a target, a state and a think time, and OnUpdate turns them
 * into a heading and a controller move. A plan lasts until its think time runs out or a collision
 * replaces it. In flight the heading carries over between frames, so a new target bends the path
 * instead of snapping it.
 */
#include "ai/drone_ai.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/world.h"

namespace {
constexpr float kArrived = 1e-05f;
}

void DroneAI::OnStart() {
    characterController = GetComponent<engine::CharacterController>();
}

void DroneAI::Replan() {
    engine::Random& random = world().random();
    // The draws come in this order: x, a, y, b, z, c, the think time, the state.
    const float x = random.Range(minPositionX, maxPostionX);
    // The integer upper bound is excluded, so a is 2, 3 or 4; a draw of 0.9 gives 2 + floor(0.9 *
    // 3) = 4.
    const int a = random.Range(2, 5);
    const float y = random.Range(minPositionY, maxPostionY);
    const int b = random.Range(1, 4);
    const float z = random.Range(minPositionZ, maxPositionZ);
    const int c = random.Range(2, 5);
    targetPosition = {x + static_cast<float>(a), y + static_cast<float>(b),
                      z + static_cast<float>(c)};
    timethink = random.Range(AiDelayMin, AiDelayMax);
    state = random.Range(0, 2);
}

void DroneAI::OnUpdate() {
    const float dt = world().time().deltaTime;
    // The think time starts at 0, so the first frame plans before it moves.
    if (timethink <= 0)
        Replan();
    else
        timethink -= dt;
    if (state == 0) {
        const engine::Vector3 to = targetPosition - transform().position();
        const float distance = to.Length();
        // At the target there is no length to divide by, so a zero direction lets the heading ease
        // to rest.
        const engine::Vector3 direction = distance > kArrived ? to / distance : engine::Vector3{};
        // With Slip 10 at 60 frames a second, each frame closes a sixth of the gap; the clamp
        // stops a long frame from overshooting.
        const float step = engine::Clamp01(Slip * dt);
        moveDirection = moveDirection + (direction - moveDirection) * step;
    } else if (state == 1) {
        moveDirection = engine::Vector3{};
    }
    engine::CharacterController* controller = characterController.Get();
    if (!controller) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            engine::LogWarning("DroneAI on '" + object().name() +
                               "' has no CharacterController: the drone does not move");
        }
        return;
    }
    controller->Move(moveDirection * Speed * dt);
}

void DroneAI::OnCollisionEnter(const engine::Collision&) {
    Replan();
}

void DroneAI::Describe(engine::TypeBuilder<DroneAI>& b) {
    REELCRAFT_FIELD(b, Slip);
    b.State("moveDirection", &DroneAI::moveDirection);
    REELCRAFT_FIELD(b, Speed);
    REELCRAFT_FIELD(b, AiDelayMax);
    REELCRAFT_FIELD(b, AiDelayMin);
    REELCRAFT_FIELD(b, targetPosition);
    REELCRAFT_FIELD(b, minPositionX);
    REELCRAFT_FIELD(b, maxPostionX);
    REELCRAFT_FIELD(b, minPositionY);
    REELCRAFT_FIELD(b, maxPostionY);
    REELCRAFT_FIELD(b, minPositionZ);
    REELCRAFT_FIELD(b, maxPositionZ);
    REELCRAFT_FIELD(b, state);
    b.State("timethink", &DroneAI::timethink);
}
