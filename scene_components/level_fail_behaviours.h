#pragma once
// State behaviours that lose the level when the animator enters the sub-state machine they sit
// on: a sleeping animal woken. `stateMachineBehavior` also plays the sound manager's wolf death
// howl. Both skip the call without a live level play manager (or sound manager).
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/type_builder_fwd.h"

class stateMachine : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<stateMachine>& b);

    void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) override;
};

class stateMachineBehavior : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<stateMachineBehavior>& b);

    void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) override;
};
