#pragma once
// Pops its children in one after another: each grows from nothing to full size, and the next
// starts a hundredth of a second after the previous one began.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class SerialSize_Motion : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SerialSize_Motion>& b);

    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kNextDelay = 0.01f;

    int MaxCount = 0;
    int CurrentCount = 0;

    void OnStart() override;
    void PopNext();
};
