#pragma once
// Objects that remove themselves a while after they appear: AutoDestroy waits 3 s of scaled time
// in a routine, Destroy schedules its own `Dest` 2 s after its start.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class AutoDestroy : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoDestroy>& b);

    static constexpr float kSeconds = 3.0f;

    void OnStart() override;

private:
    engine::Routine DestroyAfterDelay();
};

class Destroy : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Destroy>& b);

    static constexpr float kSeconds = 2.0f;

    void OnStart() override;
    void Dest();
};
