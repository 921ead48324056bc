#include "ai/follow_player.h"

#include <algorithm>

#include "ai/enemy.h"
#include "ai/enemy_health.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/collider.h"
#include "engine/runtime/world.h"

namespace {
// A path is never shorter than the straight line to where it ends, and it ends within this of a
// player standing on the mesh. So beyond the chase radius plus this, in a straight line, the
// enemy is far without a path query; the queries are by far the dearest part of its frame.
constexpr float kPathEndSlack = 2.0f;
constexpr const char* kPlayerTag = "Player";
constexpr const char* kUntagged = "Untagged";
constexpr const char* kEnemyTag = "Enemy";

void TagUntaggedActive(engine::Object& object) {
    if (!object.activeInHierarchy()) return;
    if (object.tag() == kUntagged) object.SetTag(kEnemyTag);
    for (engine::Object* child : object.children()) TagUntaggedActive(*child);
}

void SetTriggerEnabled(EnemyHealth* health, bool enabled) {
    if (!health) return;
    if (engine::Collider* trigger = health->mAttackTrigger.Get()) trigger->SetEnabled(enabled);
}
}  // namespace

void FollowPlayer::OnStart() {
    target = world().FindWithTag(kPlayerTag);
    navMeshAgent = GetComponent<engine::NavigationAgent>();
    if (engine::NavigationAgent* agent = navMeshAgent.Get()) agent->updateUpAxis = false;
    patroling = GetComponent<Enemy>();
    if (!AnimationObject) AnimationObject = GetComponent<engine::ClipAnimation>();
    TagUntaggedActive(object());
}

void FollowPlayer::OnUpdate() {
    TimeElapsed -= world().time().deltaTime;
    engine::Object* player = target.Get();
    engine::NavigationAgent* agent = navMeshAgent.Get();
    if (player && agent && agent->enabled() && !IsDead()) {
        const engine::Vector3 goal = player->transform().position();
        const float reach = agent->stoppingDistance;
        const float limit = std::max(static_cast<float>(minDistance), reach) + kPathEndSlack;
        if (engine::Distance(transform().position(), goal) >= limit)
            agent->ResetPath();  // surely far: no path, so the distance reads infinite
        else
            agent->SetDestination(goal);
        const float remaining = agent->remainingDistance;
        // Exactly at minDistance counts as far.
        const bool near = remaining < static_cast<float>(minDistance);
        if (Enemy* patrol = patroling.Get()) patrol->SetEnabled(!near);
        agent->isStopped = !near;
        if (remaining > reach && near) Play("Run");
        if (remaining <= reach && TimeElapsed < 0) {
            TimeElapsed = kAttackCooldown;
            Play("Attack");
        }
    } else if (IsDead()) {
        world().Destroy(this);
    }
}

// Without a health record the enemy counts as alive.
bool FollowPlayer::IsDead() const {
    const EnemyHealth* health = enemyHealth.Get();
    return health && health->isDead;
}

void FollowPlayer::Play(const char* clip) {
    if (engine::ClipAnimation* clips = AnimationObject.Get()) clips->Play(clip);
}

// Each chaser arms its own record's trigger; a chaser without one does nothing.
void FollowPlayer::TriggerEnable() {
    SetTriggerEnabled(enemyHealth.Get(), true);
    StartRoutine(DisarmLater());
}

void FollowPlayer::TriggerDisabled() {
    SetTriggerEnabled(enemyHealth.Get(), false);
}

engine::Routine FollowPlayer::DisarmLater() {
    co_await engine::WaitSeconds{kAttackWindow};
    SetTriggerEnabled(enemyHealth.Get(), false);
}

void FollowPlayer::Describe(engine::TypeBuilder<FollowPlayer>& b) {
    b.Field("EnemyHealth", &FollowPlayer::enemyHealth);
    REELCRAFT_FIELD(b, minDistance);
    b.State("TimeElapsed", &FollowPlayer::TimeElapsed);
    b.Operation("TriggerEnable", &FollowPlayer::TriggerEnable);
    b.Operation("TriggerDisabled", &FollowPlayer::TriggerDisabled);
}
