#pragma once
// Tilts its object about its own x axis with the horizontal drag ("Mouse X").
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class HorizontalInputRotate : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<HorizontalInputRotate>& b);

    float rotationSpeed = 100;  // degrees per second per unit of axis

    void OnUpdate() override;
};
