/*
 * Copies the position of `StartPosition` to the object passed in and leaves its rotation as it is;
 * if either reference does not resolve, nothing moves.
 */
#include "scene_components/custom_input_for_atv.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

void CustomInputForATV::OnReposition(engine::Ref<engine::Object> placement) {
    engine::Object* moved = placement.Get();
    const engine::Object* start = StartPosition.Get();
    if (!moved || !start) return;
    moved->transform().SetPosition(start->transform().position());
}

void CustomInputForATV::Describe(engine::TypeBuilder<CustomInputForATV>& b) {
    REELCRAFT_FIELD(b, StartPosition);
    b.Operation("OnReposition", &CustomInputForATV::OnReposition);
}
