/*
 * Walks an agent to pointB first, then turns it round at each arrival, choosing the next end by
 * whether `legs` is odd.
 */
#include "demo/navigation_demo_components.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/navigation/navigation_agent.h"

namespace engine::demo {

void PatrolBetween::OnStart() {
    agent_ = GetComponent<NavigationAgent>();
    if (agent_) agent_->SetDestination(pointB);
}

void PatrolBetween::OnUpdate() {
    if (!agent_ || !agent_->hasPath) return;
    if (agent_->remainingDistance > agent_->stoppingDistance + 0.01f) return;
    // The first arrival makes legs 1, so pointA is next; the second makes it 2, so pointB.
    ++legs;
    agent_->SetDestination(legs % 2 == 1 ? pointA : pointB);
}

void PatrolBetween::Describe(TypeBuilder<PatrolBetween>& b) {
    REELCRAFT_FIELD(b, pointA);
    REELCRAFT_FIELD(b, pointB);
    b.State("legs", &PatrolBetween::legs);
}

}  // namespace engine::demo
