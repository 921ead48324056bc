/*
 * Runs a row of scale tweens as a chain. OnScale starts the tween of child `CurrentCount`, and
 * that tween's start callback raises the count and invokes OnScale again by name, until the count
 * reaches `MaxCount`. ResetRow has to run first, because it sets both counters and the zero scales
 * the chain begins from.
 */
#include "scene_components/sequence_child_active.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

void SequenceChildActive::OnEnable() {
    ResetRow();
    OnScale();
}

void SequenceChildActive::OnDisable() {
    ResetRow();
}

void SequenceChildActive::ResetRow() {
    MaxCount = static_cast<int>(object().childCount());
    CurrentCount = 0;
    for (engine::Object* child : object().children()) {
        // A pop still under way would otherwise carry on from zero.
        engine::KillTweensOf(*child);
        child->transform().SetLocalScale({0, 0, 0});
    }
}

void SequenceChildActive::OnScale() {
    if (CurrentCount >= MaxCount) return;
    engine::Object* child = object().GetChild(static_cast<size_t>(CurrentCount));
    if (!child) return;
    engine::Ref<SequenceChildActive> self(this);
    engine::DoScale(child->transform(), EndScale, kPopSeconds)
        .SetEase(engine::Ease::InOutElastic)
        .OnStart([self] {
            // The tween holds only a Ref, so a callback that comes after the component is gone
            // finds null and ends the chain.
            SequenceChildActive* me = self.Get();
            if (!me) return;
            ++me->CurrentCount;
            if (engine::AudioSource* sound = me->PlankSound.Get()) sound->Play();
            me->Invoke("OnScale", kNextPopSeconds);
        });
}

void SequenceChildActive::Describe(engine::TypeBuilder<SequenceChildActive>& b) {
    REELCRAFT_FIELD(b, MaxCount);
    REELCRAFT_FIELD(b, CurrentCount);
    REELCRAFT_FIELD(b, EndScale);
    REELCRAFT_FIELD(b, PlankSound);
    b.Operation("OnScale", &SequenceChildActive::OnScale);
}
