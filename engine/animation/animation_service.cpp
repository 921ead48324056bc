/*
 * Drives a world's animators first and its clip animations second, while components come and go. A
 * destroyed component leaves a hole in its list for the rest of the frame, which Animate skips and
 * EndOfFrame compacts away.
 */
#include "engine/animation/animation_service.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/component_list.h"
#include "engine/runtime/world.h"

namespace engine {

void AnimationService::Animate(float dt) {
    const float unscaled = world_->time().unscaledDeltaTime;
    // By index: a moment may add animators, which then join this very pass.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    for (size_t i = 0; i < clipAnimations_.size(); ++i) {
        ClipAnimation* c = clipAnimations_[i];
        if (c && c->isActiveAndEnabled()) c->Advance(dt);
    }
}

void AnimationService::EndOfFrame() {
    if (!holes_) return;
    holes_ = false;
    CompactComponents(animators_);
    CompactComponents(clipAnimations_);
}

// Erasing entries here could shift the indexes under a running Animate loop and make it skip a
// component, so holes_ puts the clean-up off.
void AnimationService::OnComponentDestroyed(Component& component) {
    if (dynamic_cast<Animator*>(&component)) ForgetComponent(animators_, component, holes_);
    if (dynamic_cast<ClipAnimation*>(&component))
        ForgetComponent(clipAnimations_, component, holes_);
}

}  // namespace engine
