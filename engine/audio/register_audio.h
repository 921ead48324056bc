#pragma once
// Registers the audio component and asset types so scenes can hold them.
namespace engine {
void RegisterAudioTypes();
}
