#pragma once
// Drag an object to spin it about the vertical, with inertia after the release. A press stops
// the object's AutoMoveAndRotate; it starts again 4 seconds after the release.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class TouchControl : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TouchControl>& b);

    static constexpr float kResumeSeconds = 4;

    void OnCreate() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void OnUpdate() override;

    void ResumeAutoRotate();

private:
    float rotationSpeed = 1;
    float lerpSpeed = 1;
    engine::Vector3 theSpeed;
    engine::Vector3 avgSpeed;
    bool isDragging = false;

    void SetAutoRotate(bool on);
};
