/*
 * Adds the sound cues, the wolf sounds, the manager and the wolf's state behaviour to the engine's
 * type registry.
 */
#include "audio/register_audio_game.h"

#include "audio/sounds_manager.h"
#include "audio/state_machine_audio.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/registry.h"

void RegisterAudioGameTypes() {
    auto& r = engine::TypeRegistry();
    // The names stand in the order of the enum's values: pickup is at index 5, its value.
    r.RegisterEnum<SoundsLocation>({"MainMenu", "GamePlayMusic", "Pause", "LevelComplete",
                                    "LevelFail", "pickup", "ButtonSound", "PlayBtnSoun",
                                    "N_P_BtnSoun", "Resume"});
    r.RegisterEnum<WolfSound>({"howl", "scratch", "bark"});
    r.RegisterComponent<SoundsManager>("SoundsManager");
    engine::RegisterStateBehaviour<stateMachineAudio>("stateMachineAudio");
}
