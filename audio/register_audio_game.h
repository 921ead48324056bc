#pragma once
// The sound subsystem's types: the cues, the sound manager and the wolf's state behaviour.
void RegisterAudioGameTypes();
