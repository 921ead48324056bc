/*
 * Walks the children backwards with a chain of shrinking tweens. OnStart puts the whole row at
 * `StartScale` before the first OnScale, and each tween's start callback invokes OnScale again.
 * `CurrentCount` is the number of children still to be started, and the chain ends when it is
 * zero.
 */
#include "scene_components/sequence_child_de_active.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

void SequenceChildDeActive::OnStart() {
    MaxCount = static_cast<int>(object().childCount());
    CurrentCount = MaxCount;
    for (engine::Object* child : object().children()) child->transform().SetLocalScale(StartScale);
    OnScale();
}

void SequenceChildDeActive::OnScale() {
    if (CurrentCount <= 0) return;
    // Lowered before use, so a count of 3 gives indices 2, 1 and 0.
    --CurrentCount;
    engine::Object* child = object().GetChild(static_cast<size_t>(CurrentCount));
    if (!child) return;
    engine::Ref<SequenceChildDeActive> self(this);
    engine::DoScale(child->transform(), engine::Vector3{0, 0, 0}, kShrinkSeconds)
        .SetEase(engine::Ease::InOutElastic)
        .OnStart([self] {
            if (SequenceChildDeActive* me = self.Get()) me->Invoke("OnScale", kNextShrinkSeconds);
        });
}

void SequenceChildDeActive::Describe(engine::TypeBuilder<SequenceChildDeActive>& b) {
    REELCRAFT_FIELD(b, MaxCount);
    REELCRAFT_FIELD(b, CurrentCount);
    REELCRAFT_FIELD(b, StartScale);
    b.Operation("OnScale", &SequenceChildDeActive::OnScale);
}
