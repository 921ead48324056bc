/*
 * Sends the navigation agent after the followed object's current position each frame, then
 * compares the remaining distance with the stopping distance to halt or release the agent and pick
 * the clip.
 */
#include "ai/follow_me.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/runtime/world.h"

void FollowMe::OnStart() {
    target = world().FindWithTag(StorMode ? "Player" : "Animal");
    navMeshAgent = GetComponent<engine::NavigationAgent>();
    if (!AnimationObject) AnimationObject = GetComponent<engine::Animator>();
}

void FollowMe::OnUpdate() {
    engine::Object* followed = target.Get();
    engine::NavigationAgent* agent = navMeshAgent.Get();
    if (!followed || !agent || !agent->enabled()) return;
    agent->SetDestination(followed->transform().position());
    engine::Animator* animator = AnimationObject.Get();
    const float remaining = agent->remainingDistance;
    if (remaining < agent->stoppingDistance) {
        if (animator) animator->Play("Idle");
        agent->isStopped = true;
    } else {
        agent->isStopped = false;
    }
    // Exactly at the stopping distance neither clip is started: with a distance of 2, 1.9 idles,
    // 2.0 moves on with the clip unchanged and 2.1 runs.
    if (remaining > agent->stoppingDistance && animator) animator->Play("Run");
}

void FollowMe::Describe(engine::TypeBuilder<FollowMe>& b) {
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, AnimationObject);
    REELCRAFT_FIELD(b, StorMode);
}
