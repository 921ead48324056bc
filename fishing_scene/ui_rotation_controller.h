#pragma once
// The needle beside the tension meter: the meter turns it while the bar moves; an idle
// back-and-forth swing is available to interface events.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class UIRotationController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UIRotationController>& b);

    static inline engine::Ref<UIRotationController> instance;

    engine::Ref<engine::Image> targetImage;

private:
    engine::Ref<engine::RectTransform> imageRect;

public:
    float pingPongSpeed = 100;
    float pingPongRange = 45;
    bool isPingPongActive = false;

private:
    float pingPongTime = 0;

public:
    // Degrees per second for this frame, about the needle's own z axis; stops the idle swing.
    void RotateIncrement(float speed);
    void RotateDecrement(float speed);
    void StartPingPongRotation();
    void StopPingPongRotation();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void Rotate(float degreesPerSecond);
};
