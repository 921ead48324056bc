/*
 * Draws a list index at start, redraws while it equals the one drawn last, and moves the target to
 * that entry's position. The last index is a static member, so it outlives the component that drew
 * it and also steers later worlds in the same process.
 */
#include "scene_components/random_position_from_list.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void RandomPositionFromList::OnStart() {
    engine::Object* target = targetObject.Get();
    if (objectsList.empty() || !target) {
        engine::LogWarning("Objects list is empty or target object is not assigned!");
        return;
    }
    const int count = static_cast<int>(objectsList.size());
    // The redraw below is skipped for a single entry, as index 0 could then never differ from a
    // previous 0.
    int index = world().random().Range(0, count);
    // A scripted source runs out into the seeded generator, so this ends.
    while (count > 1 && index == previousIndex) index = world().random().Range(0, count);
    // An entry that resolves to null leaves the target where it is, yet its index still becomes
    // the last one drawn.
    if (engine::Object* spot = objectsList[index].Get())
        target->transform().SetPosition(spot->transform().position());
    previousIndex = index;
}

void RandomPositionFromList::Describe(engine::TypeBuilder<RandomPositionFromList>& b) {
    REELCRAFT_FIELD(b, targetObject);
    REELCRAFT_FIELD(b, objectsList);
}
