#pragma once
// Eases the fishing camera's field of view towards a requested angle, so the view tightens and
// widens with the phases of a catch.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Camera;
}

class FovCameraController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FovCameraController>& b);

    static inline engine::Ref<FovCameraController> instance;

    // Starts easing towards newFOV degrees, clamped to 10..120; replaces any easing under way.
    void SetFOVSmoothly(float newFOV);

    bool changingFOV() const { return isChangingFOV; }
    float targetFieldOfView() const { return targetFOV; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Camera> targetCamera;
    float fovTransitionDuration = 1;
    bool isChangingFOV = false;
    float targetFOV = 0;
    float transitionTime = 0;
};
