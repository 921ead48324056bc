/*
 * Plays out a scare in stages: an idle animation, a trigger that sets a destination, and a check
 * on each step that hides the visible object on arrival. The trigger raises the flag the step
 * waits for, and nothing here lowers it again.
 */
#include "ai/stag_ai.h"

#include "ai/animal_ai.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"

void StagAI::OnStart() {
    if (engine::Animator* animator = AnimObj.Get()) animator->Play("Scary Idle");
}

void StagAI::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (engine::Camera* camera = engine::Camera::Main(world())) SetTarget(camera->transform());
}

void StagAI::SetTarget(const engine::Transform& target) {
    // Only the position at this moment is passed on, so later camera movement is not followed
    // until the player enters the trigger again.
    if (engine::NavigationAgent* agent = Agent.Get()) agent->SetDestination(target.position());
    HasTarget = true;
    if (engine::AudioSource* scream = ScaryScrem.Get()) scream->Play();
    world().platform().Vibrate();  // the scare shakes the phone even with vibration off
    if (engine::Animator* animator = AnimObj.Get()) animator->Play("Scaary Walk");
}

void StagAI::OnPhysicsStep() {
    if (!HasTarget) return;
    engine::Animator* animator = AnimObj.Get();
    engine::NavigationAgent* agent = Agent.Get();
    // Once the animator's object has been hidden, its inactive state ends the work here early.
    if (!animator || !agent || !animator->object().activeSelf()) return;
    if (ReachedStop(*agent)) animator->object().SetActive(false);
}

void StagAI::Describe(engine::TypeBuilder<StagAI>& b) {
    REELCRAFT_FIELD(b, Agent);
    REELCRAFT_FIELD(b, AnimObj);
    REELCRAFT_FIELD(b, ScaryScrem);
    b.State("HasTarget", &StagAI::HasTarget);
}
