#pragma once
// Shrinks its direct children away, last to first, once after it is created: every child starts
// at `StartScale` and shrinks to zero over 1 s, the next one starting 0.25 s after.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class SequenceChildDeActive : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SequenceChildDeActive>& b);

    static constexpr float kShrinkSeconds = 1.0f;
    static constexpr float kNextShrinkSeconds = 0.25f;

    int MaxCount = 0;
    int CurrentCount = 0;
    engine::Vector3 StartScale{0, 0, 0};

    void OnStart() override;
    void OnScale();
};
