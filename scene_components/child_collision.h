#pragma once
// One body of a stack: a hit wakes every body under the same parent and kicks this one away
// from the contact. Without a parent it acts on its own object only.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class ChildCollision : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ChildCollision>& b);

    float forceMultiplier = 10;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
