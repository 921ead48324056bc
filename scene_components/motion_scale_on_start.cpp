/*
 * Starts a routine per player entry, with IsPlaying as the gate that lets one through at a time.
 */
#include "scene_components/motion_scale_on_start.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

void Motion_ScaleOnStart::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Player")) StartRoutine(Show());
}

engine::Routine Motion_ScaleOnStart::Show() {
    // The flag stays set through the rest too, so entries meanwhile end here.
    if (IsPlaying) co_return;
    if (engine::Object* punk = Punk.Get()) punk->SetActive(true);
    IsPlaying = true;
    co_await engine::WaitSeconds{kShowSeconds};
    // Looked up again, since the object may be gone after the wait.
    if (engine::Object* punk = Punk.Get()) punk->SetActive(false);
    co_await engine::WaitSeconds{kRestSeconds};
    IsPlaying = false;
}

void Motion_ScaleOnStart::Describe(engine::TypeBuilder<Motion_ScaleOnStart>& b) {
    REELCRAFT_FIELD(b, IsPlaying);
    REELCRAFT_FIELD(b, Punk);
}
