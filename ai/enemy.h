#pragma once
// A wandering ground creature on a character controller. Every few seconds (and after every
// collision) it picks a target and a mood (walk, idle, run); each frame it turns towards the
// target, eases its heading, plays the mood's clip, moves at the mood's speed and falls under its
// own gravity. A chaser on the same object switches it off while it hunts.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class CharacterController;
class ClipAnimation;
}  // namespace engine

class Enemy : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Enemy>& b);

    static constexpr float kFallAcceleration = -90.0f;
    static constexpr float kMoodFade = 0.3f;

    float GravityMult = 1;
    engine::Ref<engine::ClipAnimation> AnimationObject;
    float Speed = 3;
    float walkSpeed = 3;
    float RunSpeed = 3;
    float AiDelayMax = 10;
    float AiDelayMin = 1;
    engine::Vector3 targetPosition;
    std::string Idle = "Idle";
    std::string Walk = "Walk";
    std::string Run = "Run";
    float minPositionX = 200;
    float maxPostionX = 200;
    float minPositionZ = 200;
    float maxPositionZ = 200;
    int32_t state = 0;  // 0 walk, 1 idle, 2 run
    float DistanceToGround = 0.1f;

    bool GroundChecking();

    // Run-time state (readable by scenarios and tests).
    float Slip = 1;
    float fallvelocity = 0;
    engine::Vector3 moveDirection;
    float timethink = 0;
    engine::Vector3 startPosition;
    float targetX = 0;
    float targetZ = 0;
    bool isGrounded = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::CharacterController> characterController;
    bool loggedNoController_ = false;

    void Decide();
    void Turn(float dt);
    void EaseHeading(float dt);
    void CrossFade(const std::string& clip);
    engine::Vector3 DirectionToTarget() const;
};
