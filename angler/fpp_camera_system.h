#pragma once
// The first-person camera inside the character: pitches itself and yaws the whole character by
// the look axes, optionally with look inertia. It acts on the previous frame's look input.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Object;
}

namespace Reelcraft::Example {

class FPPCameraSystem : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FPPCameraSystem>& b);

    engine::Ref<engine::Object> _character;
    engine::Vector2 _sens{0, 0};
    bool _enableLookInertia = false;
    float _lookInertia = 20;  // per second
    float _verticalRotationLimit = 85;

    engine::Vector2 finalCameraRotation() const { return _finalCameraRotation; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Object> _mainCamera;
    engine::Vector2 _lookInput{0, 0};
    engine::Vector2 _finalCameraRotation{0, 0};
    float _verticalCameraRotation = 0;

    void HandleCamera();
    void HandleInput();
};

}  // namespace Reelcraft::Example
