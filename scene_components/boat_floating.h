#pragma once
// Bobs its object up and down on a sine of the game time around where it started.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class BoatFloating : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BoatFloating>& b);

    float floatAmplitude = 0.5f;  // metres
    float floatFrequency = 1;     // radians per second

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vector3 startPosition;
};
