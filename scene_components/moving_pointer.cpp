/*
 * Keeps the multiplier of the last valued zone entered; leaving a zone does not reset it.
 */
#include "scene_components/moving_pointer.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "scene_components/xvalue.h"

void MovingPointer::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& zone = other.object();
    if (!zone.GetComponent<engine::Image>()) return;
    // A zone without a value leaves the earlier multiplier standing.
    if (const Xvalue* value = zone.GetComponent<Xvalue>()) currentMultiplier = value->multiplier;
}

void MovingPointer::Describe(engine::TypeBuilder<MovingPointer>& b) {
    b.State("currentMultiplier", &MovingPointer::currentMultiplier);
    REELCRAFT_FIELD(b, Pointer);
}
