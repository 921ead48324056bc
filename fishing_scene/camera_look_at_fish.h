#pragma once
// Turns a camera's yaw (the presentation camera) towards the object tagged "Fish", within
// limits, keeping pitch and roll at 0. It keeps the first fish it finds.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CameraLookAtFish : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraLookAtFish>& b);

    static constexpr const char* kFishTag = "Fish";

    float followSpeed = 2;  // fraction of the turn per second, clamped to all of it
    float minYRotation = -45;
    float maxYRotation = 45;

    const engine::Object* followed() const { return fish.Get(); }

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Object> fish;

    void FindFish();
};
