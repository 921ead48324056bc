#pragma once
// A plain record of an enemy's state: whether it is dead and its attack trigger (the collider a
// bite arms). Nothing in the game writes it; the scene or an animation puts values there.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Collider;
}

class EnemyHealth : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EnemyHealth>& b);

    bool isDead = false;
    engine::Ref<engine::Collider> mAttackTrigger;

    // Nothing sets it, as nothing sets the fields above: each chaser reads its own record, never
    // this one.
    static inline engine::Ref<EnemyHealth> instance;
};
