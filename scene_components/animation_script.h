#pragma once
// Spins, floats and breathes its object, each physics step, while `isAnimated`. The float legs
// run up, down, down, up, ...: after the first leg the sign of the speed flips only every other
// time the timer runs out, so the object swings around its starting height.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class AnimationScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AnimationScript>& b);

    bool isAnimated = false;
    bool isRotating = false;
    engine::Vector3 rotationAngle;  // degrees, scaled by rotationSpeed per second
    float rotationSpeed = 0;
    bool isFloating = false;
    float floatSpeed = 0;  // metres per physics step
    float floatRate = 0;   // seconds per leg
    bool isScaling = false;
    engine::Vector3 startScale;
    engine::Vector3 endScale;
    float scaleSpeed = 0;
    float scaleRate = 0;  // seconds per leg

    void OnPhysicsStep() override;

private:
    bool goingUp = true;
    float floatTimer = 0;
    bool scalingUp = true;
    float scaleTimer = 0;
};
