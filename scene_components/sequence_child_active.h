#pragma once
// Pops its direct children in, first to last, each time it is enabled: every child starts at
// scale zero and grows to `EndScale` over 0.25 s; each pop plays `PlankSound` and the next one
// starts 0.1 s after it. Disabling resets the row to zero for the next enabling.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class SequenceChildActive : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SequenceChildActive>& b);

    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kNextPopSeconds = 0.1f;

    int MaxCount = 0;
    int CurrentCount = 0;
    engine::Vector3 EndScale{0, 0, 0};
    engine::Ref<engine::AudioSource> PlankSound;

    void OnEnable() override;
    void OnDisable() override;
    void OnScale();

private:
    void ResetRow();
};
