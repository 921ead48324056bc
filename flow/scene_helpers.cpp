/*
 * Plays the two shared click sounds, looking up the live sound manager and then its source on each
 * call, so a missing one means silence.
 */
#include "flow/scene_helpers.h"

#include "audio/sounds_manager.h"
#include "engine/audio/audio_source.h"

namespace menu_steps {

void Click() {
    if (SoundsManager* sounds = LiveSoundsManager())
        if (engine::AudioSource* source = sounds->ButtonSound.Get()) source->Play();
}

void PlayButtonClick() {
    if (SoundsManager* sounds = LiveSoundsManager())
        if (engine::AudioSource* source = sounds->PlayButtonSound.Get()) source->Play();
}

}  // namespace menu_steps
