/*
 * Forwards the entry into a sub-state machine to the manager's fail handler, looking the manager
 * up anew at each entry.
 */
#include "scene_components/level_fail_behaviours.h"

#include "audio/sounds_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "flow/game_manager.h"

void stateMachine::OnStateMachineEnter(engine::Animator&, int) {
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelFail();
}

void stateMachine::Describe(engine::TypeBuilder<stateMachine>&) {}

void stateMachineBehavior::OnStateMachineEnter(engine::Animator&, int) {
    gameManager* manager = gameManager::instance.Get();
    if (!manager) return;
    manager->OnLevelFail();
    // The level is already lost here; a missing sound manager or source only drops the howl.
    if (SoundsManager* sounds = LiveSoundsManager())
        if (engine::AudioSource* howl = sounds->WolfDeath.Get()) howl->Play();
}

void stateMachineBehavior::Describe(engine::TypeBuilder<stateMachineBehavior>&) {}
