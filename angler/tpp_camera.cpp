/*
 * Turns look-axis input into an accumulated yaw and pitch, then places the camera on a sphere
 * around the target, facing it.
 */
#include "angler/tpp_camera.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Example {
namespace {
constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";
}  // namespace

void TPPCamera::OnLateUpdate() {
    const engine::Input& input = world().input();
    _currentX += input.GetAxis(kMouseX) * _rotationSpeed;
    _currentY -= input.GetAxis(kMouseY) * _rotationSpeed;
    // The stored angle itself is clamped, so pushing past a limit builds up nothing to undo: with
    // the default limits, 68 plus 6 is kept as 70.
    _currentY = engine::Clamp(_currentY, _verticalRotClamp.x, _verticalRotClamp.y);

    const engine::Object* target = _target.Get();
    // The angles above are already updated, so they keep following the input while there is no
    // target.
    if (!target) return;
    const engine::Quaternion rotation = engine::Quaternion::Euler(_currentY, _currentX, 0);
    const engine::Vector3 focus = target->transform().position() + _posCorrection;
    transform().SetPositionAndRotation(focus + rotation * engine::Vector3{0, 0, -_distance},
                                       rotation);
}

void TPPCamera::Describe(engine::TypeBuilder<TPPCamera>& b) {
    REELCRAFT_FIELD(b, _target);
    REELCRAFT_FIELD(b, _posCorrection);
    REELCRAFT_FIELD(b, _verticalRotClamp);
    REELCRAFT_FIELD(b, _rotationSpeed);
    REELCRAFT_FIELD(b, _distance);
    b.State("_currentX", &TPPCamera::_currentX);
    b.State("_currentY", &TPPCamera::_currentY);
}

}  // namespace Reelcraft::Example
