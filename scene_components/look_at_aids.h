#pragma once
// Objects that turn towards a target each frame: SmoothLookAt by a fraction of ten times the
// frame time; CustomLookAt by `speed` times the frame time, with its pitch kept within
// [`xMin`, `xMax`] and its yaw within [`yMin`, `yMax`] degrees.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/quaternion.h"

namespace engine {
class Object;
}

class SmoothLookAt : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SmoothLookAt>& b);

    static constexpr float kTurnRate = 10;

    engine::Ref<engine::Object> target;

    void OnUpdate() override;
};

class CustomLookAt : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CustomLookAt>& b);

    engine::Ref<engine::Object> target;
    float speed = 5;
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;

    void OnUpdate() override;

    // The look rotation with its pitch and yaw clamped; false when it is (nearly) a half turn,
    // whose w is too small to divide by.
    bool Limit(engine::Quaternion look, engine::Quaternion& limited) const;
};
