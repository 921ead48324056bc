/*
 * Turns a trigger entry into one level-fail call, latched by TaskDone; the first "Finish" entry
 * sets the latch even when no game manager exists.
 */
#include "ai/death.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "flow/game_manager.h"

void Death::OnTriggerEnter(engine::Collider& other) {
    if (TaskDone || !other.object().CompareTag("Finish")) return;
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelFail();
    TaskDone = true;
}

void Death::Describe(engine::TypeBuilder<Death>& b) {
    b.State("TaskDone", &Death::TaskDone);
}
