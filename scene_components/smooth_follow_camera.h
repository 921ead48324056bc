#pragma once
// A chase camera `distance` behind its target and `height` above it, with damped yaw (always the
// shorter way round) and damped height. It moves after every update, once the target has moved.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Object;
}

class SmoothFollowCamera : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SmoothFollowCamera>& b);

    engine::Ref<engine::Object> target;
    float distance = 15;
    float height = 5;
    float heightDamping = 3;
    float rotationDamping = 3;

    void OnLateUpdate() override;
};
