/*
 * Turns an animator state's enter and exit into Play and Stop on one of the manager's wolf
 * sources. Both go through Source, which looks up the live manager each time instead of keeping a
 * pointer that a scene change could leave stale.
 */
#include "audio/state_machine_audio.h"

#include "audio/sounds_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace {
constexpr int kSilentBuildIndex = 4;
}

engine::AudioSource* stateMachineAudio::Source(engine::Animator& animator) const {
    SoundsManager* manager = LiveSoundsManager();
    if (!manager) return nullptr;
    // The build index decides, not the scene's name.
    if (animator.world().activeScene().buildIndex == kSilentBuildIndex) return nullptr;
    switch (wolfSound) {
        case WolfSound::howl:
            return manager->WolfHowl.Get();
        case WolfSound::scratch:
            return manager->WolfScratch.Get();
        case WolfSound::bark:
            return manager->WolfBark.Get();
    }
    // Reached only by a value outside the three enumerators; both callers treat null as silence.
    return nullptr;
}

void stateMachineAudio::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                     int) {
    if (engine::AudioSource* source = Source(animator)) source->Play();
}

void stateMachineAudio::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                    int) {
    if (engine::AudioSource* source = Source(animator)) source->Stop();
}

void stateMachineAudio::Describe(engine::TypeBuilder<stateMachineAudio>& b) {
    REELCRAFT_FIELD(b, wolfSound);
}
