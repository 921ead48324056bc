#pragma once
// Plays the sound manager's wolf sound while an animator state runs: entering the state plays
// it, leaving the state stops it. Silent without a live manager and in the map selection scene
// (build index 4).
#include "audio/sounds_location.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
}

class stateMachineAudio : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<stateMachineAudio>& b);

    WolfSound wolfSound = WolfSound::howl;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;

private:
    // The manager's source for `wolfSound`, or null when this scene has no wolf sounds.
    engine::AudioSource* Source(engine::Animator& animator) const;
};
