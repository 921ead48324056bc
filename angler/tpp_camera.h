#pragma once
// The follow camera: orbits its target at a fixed distance, turned by the look axes. It runs after
// every frame update, so it sees where the target ended the frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Object;
}

namespace Reelcraft::Example {

class TPPCamera : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TPPCamera>& b);

    engine::Ref<engine::Object> _target;
    engine::Vector3 _posCorrection{0, 1.5f, 0};
    engine::Vector2 _verticalRotClamp{-40, 70};
    float _rotationSpeed = 3;  // degrees per unit of look axis per frame, not per second
    float _distance = 3;

    float yaw() const { return _currentX; }
    float pitch() const { return _currentY; }

    void OnLateUpdate() override;

private:
    float _currentX = 0;
    float _currentY = 0;
};

}  // namespace Reelcraft::Example
