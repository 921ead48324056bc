/*
 * Registers the two per-enemy values that FollowPlayer reads while chasing.
 */
#include "ai/enemy_health.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

void EnemyHealth::Describe(engine::TypeBuilder<EnemyHealth>& b) {
    REELCRAFT_FIELD(b, isDead);
    REELCRAFT_FIELD(b, mAttackTrigger);
}
