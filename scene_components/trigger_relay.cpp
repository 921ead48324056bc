/*
 * Filters trigger entries by tag and by the `once` latch, then raises the event list.
 */
#include "scene_components/trigger_relay.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"

void TriggerRelay::OnTriggerEnter(engine::Collider& other) {
    if (once && fired) return;
    if (!other.object().CompareTag(tag)) return;
    // Set before raising, so a handler that causes another entry finds `once` already spent.
    fired = true;
    onEnter.Raise();
}

void TriggerRelay::Describe(engine::TypeBuilder<TriggerRelay>& b) {
    REELCRAFT_FIELD(b, tag);
    REELCRAFT_FIELD(b, once);
    REELCRAFT_FIELD(b, onEnter);
    b.State("fired", &TriggerRelay::fired);
}
