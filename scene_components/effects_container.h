#pragma once
// Drops one-off effects into the scene: DroppedFx makes an instance of `DropedEffect` at a
// place. Reached through `instance`, set when it is created.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

class EffectsContainer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EffectsContainer>& b);

    static inline engine::Ref<EffectsContainer> instance;

    engine::Template DropedEffect;

    void DroppedFx(engine::Vector3 pos, engine::Quaternion rot);

    void OnCreate() override;
    void OnDestroy() override;
};
