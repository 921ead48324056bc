/*
 * Shrinks the object to nothing at start and tweens its local scale up. The end value is fixed at
 * {1, 1, 1}, so an object authored at scale 2 ends at 1.
 */
#include "scene_components/scale_on_enable.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"

void ScaleOnEnable::OnStart() {
    transform().SetLocalScale({0, 0, 0});
    engine::DoScale(transform(), engine::Vector3{1, 1, 1}, kDuration)
        .SetEase(static_cast<engine::Ease>(23));  // elastic in
}

// The duration is a compile-time constant, so there is no field to describe.
void ScaleOnEnable::Describe(engine::TypeBuilder<ScaleOnEnable>&) {}
