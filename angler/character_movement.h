#pragma once
// Walks the angler with its character controller. In the follow-camera mode the angler turns to
// face the stick relative to the follow camera; in first person it steps relative to its own
// facing. A simple ramped gravity keeps it on the ground. It also says which camera is current.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Animator;
class CharacterController;
class Object;
}  // namespace engine

namespace Reelcraft::Example {

class CharacterMovement : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CharacterMovement>& b);

    enum class WitchCamera : int32_t { TPP = 0, FPP = 1 };
    friend constexpr int EnumCount(WitchCamera) { return 2; }

    float _moveSpeed = 0;
    float _turnSmoothTime = 0;
    float _gravity = 0;
    float _gravityAccel = 0;
    engine::LayerMask _groundMask;
    engine::Vector3 _groundCheckerSize;
    engine::Ref<engine::Object> _tppCamera;
    engine::Ref<engine::Object> _fppCamera;
    WitchCamera _witchCamera = WitchCamera::TPP;

    // The first-person camera in FPP, the follow camera otherwise; null when that one is gone.
    engine::Object* GetCurrentCam() const;
    void ChangeCamera();
    bool IsGrounded() const;

    engine::Vector2 moveInput() const { return _moveInput; }
    engine::Vector3 gravityVelocity() const { return _gravityVel; }
    float currentGravityAccel() const { return _currentGravityAccel; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    engine::Vector2 _moveInput{0, 0};
    engine::Vector3 _moveVel;
    engine::Vector3 _gravityVel;
    float _currentGravityAccel = 0;
    float _turnSmoothVelocity = 0;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Animator> _animator;
    bool loggedNoController_ = false;

    void WitchCameraControl();
    void HandleInput();
    void Movement(float dt);
    void Gravity(float dt);
    void SetWalk(float value);
    engine::CharacterController* Controller();
};

}  // namespace Reelcraft::Example
