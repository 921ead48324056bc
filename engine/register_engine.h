#pragma once
// Registers every engine component type (physics, animation, render, ui, audio, tweens) so that
// scenes can hold them. Types are registered once per process and then only read.
namespace engine {

// The engine's types, registered on the first call only (safe from any thread); stops the
// process when a registration was refused. Engine tests and tools call this.
void EnsureEngineTypesRegistered();

// Every registration function of the engine; call only through an Ensure...() entry point.
void RegisterEngineTypes();

// Stops the process with exit status 1 when the registry refused a registration (a name taken
// twice, a type registered twice); the refused lines were logged as they happened.
void StopOnRegistrationErrors();

}  // namespace engine
