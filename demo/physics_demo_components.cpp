/*
 * Gives the physics demo its small behaviours, each driven by a different engine callback. The
 * counters react to trigger and state enters, the probe and the line refresh in OnLateUpdate, and
 * the tween is set up once in OnStart. The probe reads the count that a StateEnterCounter keeps.
 */
#include "demo/physics_demo_components.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/transform_tweens.h"

namespace engine::demo {

void TriggerCounter::OnTriggerEnter(Collider& /*other*/) {
    // Counted before the event is raised, so handlers see the new total.
    ++count;
    onEnter.Raise();
}

void AnimatorStateProbe::OnLateUpdate() {
    Animator* animator = GetComponent<Animator>();
    // Without an animator, both fields keep their last values.
    if (!animator) return;
    state = animator->currentStateName();
    const StateEnterCounter* counter = animator->GetBehaviour<StateEnterCounter>();
    enters = counter ? counter->count : 0;
}

void LineBetween::OnLateUpdate() {
    auto* line = GetComponent<LineRenderer>();
    const Object* start = from.Get();
    const Object* end = to.Get();
    if (!line || !start || !end) return;
    // At least 2 keeps the divisor count - 1 above zero. Five points give fractions 0, 0.25, 0.5,
    // 0.75 and 1, so both ends are met exactly.
    const int count = std::max(points, 2);
    const Vector3 a = start->transform().position();
    const Vector3 b = end->transform().position();
    line->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
        line->SetPosition(i, Lerp(a, b, static_cast<float>(i) / static_cast<float>(count - 1)));
}

void TweenOnStart::OnStart() {
    // Any kind other than Move scales.
    TweenBuilder tween = kind == DemoTweenKind::Move ? DoMove(transform(), target, duration)
                                                     : DoScale(transform(), target, duration);
    tween.SetEase(ease).SetLoops(loops, loopType);
}

void StateEnterCounter::Describe(TypeBuilder<StateEnterCounter>& b) {
    b.State("count", &StateEnterCounter::count);
}

void TriggerCounter::Describe(TypeBuilder<TriggerCounter>& b) {
    b.State("count", &TriggerCounter::count);
    REELCRAFT_FIELD(b, onEnter);
}

void AnimatorStateProbe::Describe(TypeBuilder<AnimatorStateProbe>& b) {
    b.State("state", &AnimatorStateProbe::state);
    b.State("enters", &AnimatorStateProbe::enters);
}

void LineBetween::Describe(TypeBuilder<LineBetween>& b) {
    REELCRAFT_FIELD(b, from);
    REELCRAFT_FIELD(b, to);
    REELCRAFT_FIELD(b, points);
}

void TweenOnStart::Describe(TypeBuilder<TweenOnStart>& b) {
    REELCRAFT_FIELD(b, kind);
    REELCRAFT_FIELD(b, target);
    REELCRAFT_FIELD(b, duration);
    REELCRAFT_FIELD(b, ease);
    REELCRAFT_FIELD(b, loops);
    REELCRAFT_FIELD(b, loopType);
}

}  // namespace engine::demo
