#pragma once
// Spins a prop (the reel handle) about its own X axis forwards, backwards or not at all, as the
// rod's animation states and the catch sequencer command.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

enum class RotationDirection : int32_t { Increment = 0, Decrement = 1, Stop = 2 };
constexpr int EnumCount(RotationDirection) {
    return 3;
}

class AxisMovementAndRotationController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AxisMovementAndRotationController>& b);

    static inline engine::Ref<AxisMovementAndRotationController> instance;

    void Increment() { ControlRotation(RotationDirection::Increment); }
    void Decrement() { ControlRotation(RotationDirection::Decrement); }
    void Stop() { ControlRotation(RotationDirection::Stop); }
    void ControlRotation(RotationDirection direction) { currentRotationDirection = direction; }

    RotationDirection direction() const { return currentRotationDirection; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    float rotationSpeed = 100;  // degrees per second of scaled time
    RotationDirection currentRotationDirection = RotationDirection::Stop;
};
