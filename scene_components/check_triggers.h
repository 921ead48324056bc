#pragma once
// Shows its particles (fireworks and the like) when the player walks into its trigger.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CheckTriggers : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CheckTriggers>& b);

    engine::Ref<engine::Object> Particles;

    void OnTriggerEnter(engine::Collider& other) override;
};
