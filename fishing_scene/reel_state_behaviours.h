#pragma once
// Behaviours on the rod-handling animation's cast and reel-in states: while the cast state plays
// the reel spins backwards, while the reel-in state plays it spins forwards; leaving either stops
// it. Both act on the scene's axis rotator, skipped when there is none.
#include "engine/animation/state_machine_behaviour.h"

class castRotation : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
};

class wireRoration : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
};

void RegisterReelStateBehaviours();
