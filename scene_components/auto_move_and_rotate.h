#pragma once
// Moves and spins its object at constant rates in scaled time: a rotation in degrees per second
// and a velocity in metres per second, each in the object's own axes or the world's.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

class AutoMoveAndRotate : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoMoveAndRotate>& b);

    engine::Vector3 rotateDegreesPerSecond{0, 0, 0};
    bool rotateInWorldSpace = false;
    engine::Vector3 moveUnitsPerSecond{0, 0, 0};
    bool moveInWorldSpace = false;
    bool isEnabled = true;

    void OnUpdate() override;
};
