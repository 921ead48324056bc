/*
 * Both components destroy their whole object, not just themselves, one through a routine and the
 * other through a named call.
 */
#include "scene_components/auto_destroy.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void AutoDestroy::OnStart() {
    StartRoutine(DestroyAfterDelay());
}

engine::Routine AutoDestroy::DestroyAfterDelay() {
    co_await engine::WaitSeconds{kSeconds};
    world().Destroy(&object());
}

void AutoDestroy::Describe(engine::TypeBuilder<AutoDestroy>&) {}

void Destroy::OnStart() {
    Invoke("Dest", kSeconds);
}

void Destroy::Dest() {
    world().Destroy(&object());
}

void Destroy::Describe(engine::TypeBuilder<Destroy>& b) {
    // Invoke passes this same name as a string, so change both together.
    b.Operation("Dest", &Destroy::Dest);
}
