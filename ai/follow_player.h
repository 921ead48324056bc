#pragma once
// Turns a patrolling Enemy into a chaser: while the player is nearer than `minDistance` along the
// navigation mesh the patrol is off and the agent runs at the player; within the agent's stopping
// distance the enemy attacks at most every 3 seconds. The "Attack" clip's events arm the enemy's
// own attack trigger. Once its EnemyHealth reads dead the component removes itself.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class ClipAnimation;
class NavigationAgent;
class Object;
}  // namespace engine

class Enemy;
class EnemyHealth;

class FollowPlayer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FollowPlayer>& b);

    static constexpr float kAttackCooldown = 3.0f;
    static constexpr float kAttackWindow = 0.5f;  // seconds the trigger stays armed

    engine::Ref<EnemyHealth> enemyHealth;  // scene name "EnemyHealth"
    int32_t minDistance = 50;

    // Run-time state.
    float TimeElapsed = 0;

    // Animation events of the "Attack" clip.
    void TriggerEnable();
    void TriggerDisabled();

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::NavigationAgent> navMeshAgent;
    engine::Ref<engine::ClipAnimation> AnimationObject;
    engine::Ref<Enemy> patroling;

    bool IsDead() const;
    void Play(const char* clip);
    engine::Routine DisarmLater();
};
