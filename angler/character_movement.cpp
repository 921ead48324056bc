/*
 * Samples the stick once per frame update and spends it in the physics step, where the walk and
 * then gravity each make their own move of the character controller. The two phases meet in
 * `_moveInput`, so a physics step uses the latest sampled stick. The camera mode picks the walk
 * branch and decides whether the first-person camera object is active. A lost controller or
 * animator only drops the part that needs it.
 */
#include "angler/character_movement.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Example {
namespace {
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kWalk = "Walk";
// Below this stick length the follow-camera walk neither turns nor moves.
constexpr float kDeadZone = 0.1f;
// The small constant push that keeps a grounded character on the ground, metres per second.
constexpr float kGroundPush = -2.0f;
}  // namespace

void CharacterMovement::OnCreate() {
    _characterController = GetComponent<engine::CharacterController>();
    _animator = GetComponent<engine::Animator>();
    // Puts the first-person camera object in line with the configured mode before the first
    // update.
    WitchCameraControl();
}

void CharacterMovement::OnUpdate() {
    WitchCameraControl();
    HandleInput();
}

void CharacterMovement::OnPhysicsStep() {
    const float dt = world().time().fixedDeltaTime;
    Movement(dt);
    Gravity(dt);
}

engine::Object* CharacterMovement::GetCurrentCam() const {
    return _witchCamera == WitchCamera::FPP ? _fppCamera.Get() : _tppCamera.Get();
}

void CharacterMovement::ChangeCamera() {
    // Only the mode flips here; the camera object follows at the next OnUpdate, while
    // GetCurrentCam and Movement see the new mode at once.
    _witchCamera = _witchCamera == WitchCamera::TPP ? WitchCamera::FPP : WitchCamera::TPP;
}

void CharacterMovement::WitchCameraControl() {
    // Only the first-person object is switched; the follow camera's active flag is left alone.
    if (engine::Object* fpp = _fppCamera.Get()) fpp->SetActive(_witchCamera == WitchCamera::FPP);
}

void CharacterMovement::HandleInput() {
    const engine::Input& input = world().input();
    _moveInput = {input.GetAxis(kHorizontal), input.GetAxis(kVertical)};
}

// Movement and Gravity both fetch the controller here on each step, so the flag limits the warning
// to one for the component's life.
engine::CharacterController* CharacterMovement::Controller() {
    engine::CharacterController* controller = _characterController.Get();
    if (!controller && !loggedNoController_) {
        loggedNoController_ = true;
        engine::LogWarning("CharacterMovement on '" + object().name() +
                           "' has no CharacterController: the character does not move");
    }
    return controller;
}

void CharacterMovement::SetWalk(float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(kWalk, value);
}

void CharacterMovement::Movement(float dt) {
    engine::Transform& t = transform();
    if (_witchCamera == WitchCamera::FPP) {
        // Not normalised: a full diagonal walks faster than a straight push.
        const engine::Vector3 direction = t.right() * _moveInput.x + t.forward() * _moveInput.y;
        // The axes are perpendicular unit vectors, so this equals the stick length: 1 for a
        // straight push, about 1.41 for (1, 1).
        SetWalk(direction.Length());
        if (engine::CharacterController* controller = Controller())
            controller->Move(direction * _moveSpeed * dt);
        return;
    }
    const float length = engine::Vector3{_moveInput.x, 0, _moveInput.y}.Length();
    // Written before the dead-zone return, so the walk parameter still falls to 0 when the stick
    // is let go.
    SetWalk(length);
    if (length < kDeadZone) return;
    engine::CharacterController* controller = Controller();
    if (!controller) return;

    const engine::Object* camera = _tppCamera.Get();
    const float cameraYaw = camera ? camera->transform().eulerAngles().y : 0.0f;
    // With x as the first argument the angle is measured from forward towards the right: a stick
    // of (1, 0) gives 90, and a camera yaw of 30 makes the target 120.
    const float targetAngle = std::atan2(_moveInput.x, _moveInput.y) * engine::kRad2Deg + cameraYaw;
    const float currentYaw = t.eulerAngles().y;
    // The shortest way round, with a half turn taken clockwise: (-180, 180].
    float difference = engine::DeltaAngle(currentYaw, targetAngle);
    if (difference <= -180.0f) difference += 360.0f;
    // The goal is the current yaw plus the difference, not the target itself. From 350 to 10 the
    // difference is 20, so the goal is 370 and the turn does not run back through 340 degrees.
    // `_turnSmoothVelocity` carries the turning speed from one step to the next.
    const float angle = engine::SmoothDamp(currentYaw, currentYaw + difference, _turnSmoothVelocity,
                                           _turnSmoothTime * dt, engine::kInfinity, dt);
    t.SetRotation(engine::Quaternion::Euler(0, angle, 0));

    // The walk follows the stick at once; only the facing is smoothed.
    _moveVel =
        (engine::Quaternion::Euler(0, targetAngle, 0) * engine::Vector3::Forward()).Normalized();
    controller->Move(_moveVel * _moveSpeed * dt);
}

bool CharacterMovement::IsGrounded() const {
    const engine::Transform& t = transform();
    // The box check takes half extents, so `_groundCheckerSize` is the full size of a box centred
    // on the object's position and turned with it.
    return engine::Physics::CheckBox(world(), t.position(), _groundCheckerSize * 0.5f, t.rotation(),
                                     _groundMask);
}

void CharacterMovement::Gravity(float dt) {
    engine::CharacterController* controller = Controller();
    if (!controller) return;
    if (IsGrounded()) {
        // Landing restarts the ramp and drops the fall speed gathered so far, so the next fall
        // begins from the small ground push.
        _currentGravityAccel = 0;
        _gravityVel = {0, kGroundPush, 0};
    } else {
        // The step is held in 0 to 1 so the blend cannot pass full gravity. With `_gravityAccel` 2
        // and dt 0.02 it is 0.04, and the factor goes 0, 0.04, 0.0784 and so on towards 1.
        const float step = engine::Min(1.0f, engine::Max(0.0f, _gravityAccel * dt));
        _currentGravityAccel = engine::Lerp(_currentGravityAccel, 1.0f, step);
        // Gravity is applied along up, so a negative `_gravity` pulls down. At -10 with a factor
        // of 0.04 and dt 0.02, this step adds -0.008 to the vertical speed.
        _gravityVel += engine::Vector3::Up() * _gravity * _currentGravityAccel * dt;
    }
    controller->Move(_gravityVel * dt);
}

void CharacterMovement::Describe(engine::TypeBuilder<CharacterMovement>& b) {
    REELCRAFT_FIELD(b, _moveSpeed);
    REELCRAFT_FIELD(b, _turnSmoothTime);
    REELCRAFT_FIELD(b, _gravity);
    REELCRAFT_FIELD(b, _gravityAccel);
    REELCRAFT_FIELD(b, _groundMask);
    REELCRAFT_FIELD(b, _groundCheckerSize);
    REELCRAFT_FIELD(b, _tppCamera);
    REELCRAFT_FIELD(b, _fppCamera);
    REELCRAFT_FIELD(b, _witchCamera);
    b.State("_moveInput", &CharacterMovement::_moveInput);
    b.State("_moveVel", &CharacterMovement::_moveVel);
    b.State("_gravityVel", &CharacterMovement::_gravityVel);
    b.State("_currentGravityAccel", &CharacterMovement::_currentGravityAccel);
    b.State("_turnSmoothVelocity", &CharacterMovement::_turnSmoothVelocity);
    b.Operation("ChangeCamera", &CharacterMovement::ChangeCamera);
}

}  // namespace Reelcraft::Example
