#pragma once
// Turns the fishing camera's yaw towards the fishing target, within limits, once a bite check
// has run in the current attempt.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CameraLookAtTarget : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraLookAtTarget>& b);

    static inline engine::Ref<CameraLookAtTarget> instance;

    engine::Ref<engine::Object> target;
    float minYRotation = -45;  // degrees
    float maxYRotation = 45;
    float rotationSpeed = 5;  // fraction of the remaining turn per second, at most all of it

    float yRotation() const { return currentYRotation; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    float currentYRotation = 0;
};
