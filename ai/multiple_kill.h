#pragma once
// A multi-kill goal: the level completes once as many kills as its object has children have been
// counted. Every later kill reports completion again; the level play manager ignores repeats.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

class MultipleKill : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MultipleKill>& b);

    int32_t KillCount = 0;  // kills still needed
    static inline engine::Ref<MultipleKill> instance;

    void OnKill();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
