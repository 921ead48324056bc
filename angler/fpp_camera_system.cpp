/*
 * Turns look input into two rotations: pitch on this object and yaw on the character. Pitch is an
 * accumulated angle, while yaw is an amount to turn by in this frame, and both travel in
 * `_finalCameraRotation` as y and x. Input is read after the camera has moved.
 */
#include "angler/fpp_camera_system.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Example {
namespace {
constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";
}  // namespace

void FPPCameraSystem::OnCreate() {
    _mainCamera = engine::Ref<engine::Object>(&object());
}

void FPPCameraSystem::OnUpdate() {
    // The camera moves first, so this frame's look shows in the next one.
    HandleCamera();
    HandleInput();
}

void FPPCameraSystem::HandleCamera() {
    // The accumulated angle itself is clamped, so pushing past the limit stores nothing to undo.
    // With a limit of 85, an angle of 80 and a change of 10 give 85, and the next opposite look
    // acts at once.
    _verticalCameraRotation = engine::Clamp(_verticalCameraRotation - _lookInput.y * _sens.y,
                                            -_verticalRotationLimit, _verticalRotationLimit);
    const engine::Vector2 wanted{_lookInput.x * _sens.x, _verticalCameraRotation};
    if (_enableLookInertia) {
        const float dt = world().time().deltaTime;
        // At an inertia of 20 and a 1/60 s frame the blend covers a third of the gap. The cap at 1
        // makes frames longer than 0.05 s land on the wanted value instead of passing it.
        const float t = engine::Min(1.0f, engine::Max(0.0f, _lookInertia * dt));
        _finalCameraRotation = _finalCameraRotation + (wanted - _finalCameraRotation) * t;
    } else {
        _finalCameraRotation = wanted;
    }
    if (engine::Object* camera = _mainCamera.Get())
        camera->transform().SetLocalRotation(
            engine::Quaternion::Euler(_finalCameraRotation.y, 0, 0));
    // A turn of 0 leaves the character's pose (and what watches it) untouched.
    engine::Object* character = _character.Get();
    // With inertia on, x fades out over several frames after the look input stops, so the
    // character goes on turning for a moment.
    if (character && _finalCameraRotation.x != 0.0f)
        character->transform().Rotate(engine::Vector3::Up(), _finalCameraRotation.x);
}

void FPPCameraSystem::HandleInput() {
    const engine::Input& input = world().input();
    _lookInput = {input.GetAxis(kMouseX), input.GetAxis(kMouseY)};
}

void FPPCameraSystem::Describe(engine::TypeBuilder<FPPCameraSystem>& b) {
    REELCRAFT_FIELD(b, _character);
    REELCRAFT_FIELD(b, _sens);
    REELCRAFT_FIELD(b, _enableLookInertia);
    REELCRAFT_FIELD(b, _lookInertia);
    REELCRAFT_FIELD(b, _verticalRotationLimit);
    b.State("_lookInput", &FPPCameraSystem::_lookInput);
    b.State("_finalCameraRotation", &FPPCameraSystem::_finalCameraRotation);
    b.State("_verticalCameraRotation", &FPPCameraSystem::_verticalCameraRotation);
}

}  // namespace Reelcraft::Example
