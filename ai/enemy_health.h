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

    // The last record a scene made; nothing reads it for the attack trigger (each chaser uses its
    // own record), it is kept for content that names it.
    static inline engine::Ref<EnemyHealth> instance;

    void OnCreate() override;
    void OnDestroy() override;
};
