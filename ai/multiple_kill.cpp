/*
 * Sets a countdown from the object's child count, lowers it at each reported kill and tells the
 * game manager when none are left.
 */
#include "ai/multiple_kill.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "flow/game_manager.h"

void MultipleKill::OnCreate() {
    instance = this;
}

void MultipleKill::OnStart() {
    KillCount = static_cast<int32_t>(object().childCount());
}

void MultipleKill::OnDestroy() {
    // Another component may have taken over the static reference, so only its current holder
    // clears it.
    if (instance.Get() == this) instance = nullptr;
}

void MultipleKill::OnKill() {
    --KillCount;
    if (KillCount > 0) return;
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelComplete();
}

void MultipleKill::Describe(engine::TypeBuilder<MultipleKill>& b) {
    b.State("KillCount", &MultipleKill::KillCount);
    b.Operation("OnKill", &MultipleKill::OnKill);
}
