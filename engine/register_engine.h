#pragma once
// Registers every engine component type (physics, animation, render, ui, audio, tweens) so that
// scenes can hold them. Call once at start-up, before any scene loads.
namespace engine {
void RegisterEngineTypes();
}
