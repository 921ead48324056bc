/*
 * Grows the children through a chain of tweens that overlap. OnStart hides them all and calls
 * PopNext, whose tween invokes PopNext again from its start callback. `CurrentCount` is both the
 * next child's index and the number of pops begun, so reaching `MaxCount` ends the chain.
 */
#include "scene_components/serial_size_motion.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builder.h"

void SerialSize_Motion::OnStart() {
    MaxCount = static_cast<int>(object().childCount());
    for (engine::Object* child : object().children())
        child->transform().SetLocalScale(engine::Vector3::Zero());
    PopNext();
}

void SerialSize_Motion::PopNext() {
    if (CurrentCount >= MaxCount) return;
    engine::Object* child = object().GetChild(static_cast<size_t>(CurrentCount));
    if (!child) return;
    const engine::Ref<SerialSize_Motion> self(this);
    engine::DoScale(child->transform(), engine::Vector3::One(), kPopSeconds)
        .SetEase(engine::Ease::InElastic)
        .OnStart([self] {
            SerialSize_Motion* s = self.Get();
            if (!s) return;
            // Raised when the tween starts, not when it ends, so the next call picks a new child
            // while this one is still growing.
            ++s->CurrentCount;
            s->Invoke("PopNext", kNextDelay);
        });
}

void SerialSize_Motion::Describe(engine::TypeBuilder<SerialSize_Motion>& b) {
    b.State("MaxCount", &SerialSize_Motion::MaxCount);
    b.State("CurrentCount", &SerialSize_Motion::CurrentCount);
    b.Operation("PopNext", &SerialSize_Motion::PopNext);
}
