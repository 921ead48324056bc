#pragma once
// Pops its object in from zero scale to full size over 1 second on the elastic-in curve, once,
// before its first frame: later enables show it at the size it has.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class ScaleOnEnable : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ScaleOnEnable>& b);

    static constexpr float kDuration = 1;

    void OnStart() override;
};
