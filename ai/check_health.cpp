/*
 * Takes hits one at a time and runs the whole death sequence inside the hit that brings health to
 * zero. The animal's parts are looked up on its own object and skipped when absent, while the
 * outcome goes to a shared instance, either the multi-kill goal or the game manager.
 */
#include "ai/check_health.h"

#include "ai/animal_ai.h"
#include "ai/multiple_kill.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "flow/game_manager.h"

void CheckHealth::onHealhtCheck() {
    // Spent or NaN health takes no more hits; 30 goes to 20, 10, then 0 on the third.
    if (!(health > 0)) return;
    health -= kHitCost;
    // Only an exact 0 kills: a health that is no multiple of 10 steps over it.
    if (health != 0 || isOnce) return;
    // Switched off before the death clip starts, since the brain plays clips too.
    if (Animal_AI* brain = GetComponent<Animal_AI>()) brain->SetEnabled(false);
    if (engine::ClipAnimation* animation = GetComponent<engine::ClipAnimation>())
        animation->CrossFade("Death");
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
        source->clip = deathSound;
        source->Play();
    }
    if (DoMultipleKill) {
        if (MultipleKill* goal = MultipleKill::instance.Get()) goal->OnKill();
        if (engine::Component* marker = object().GetComponent("LocationMarker"))
            marker->SetEnabled(false);
    } else if (gameManager* manager = gameManager::instance.Get()) {
        manager->OnLevelComplete();
    }
    // The body's trigger goes with its life: a carcass the horse rides over takes no life.
    for (const auto& component : object().components()) {
        auto* collider = dynamic_cast<engine::Collider*>(component.get());
        if (collider && collider->isTrigger) collider->SetEnabled(false);
    }
    engine::LogInfo("dead");
    // Set last, so dead() still reads false during the calls above.
    isOnce = true;
}

void CheckHealth::Describe(engine::TypeBuilder<CheckHealth>& b) {
    REELCRAFT_FIELD(b, health);
    b.State("isOnce", &CheckHealth::isOnce);
    REELCRAFT_FIELD(b, DoMultipleKill);
    REELCRAFT_FIELD(b, deathSound);
    b.Operation("onHealhtCheck", &CheckHealth::onHealhtCheck);
}
