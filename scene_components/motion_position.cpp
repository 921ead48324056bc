/*
 * Runs an endless scale tween and ends it through the object it belongs to, so no tween handle is
 * kept.
 */
#include "scene_components/motion_position.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builder.h"

void Motion_Position::StartTweening() {
    // The -1 loops without end, and each pass restarts from the first scale; from a scale of one
    // only x moves.
    engine::DoScale(transform(), engine::Vector3{1.25f, 1, 1}, kPulseSeconds)
        .SetEase(engine::Ease::InElastic)
        .SetLoops(-1, engine::LoopType::Restart);
}

void Motion_Position::StopTweening() {
    engine::KillTweensOf(object(), false);
}

void Motion_Position::Describe(engine::TypeBuilder<Motion_Position>& b) {
    b.Operation("StartTweening", &Motion_Position::StartTweening);
    b.Operation("StopTweening", &Motion_Position::StopTweening);
}
