#include "scene_components/moving_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_animation.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"

namespace {
constexpr const char* kSwing = "Swing";
}

void MovingPointer::OnStart() {
    animation_ = object().GetComponent<engine::ClipAnimation>();
    rect_ = engine::FindRectTransform(object());
}

void MovingPointer::OnUpdate() {
    if (!animation_ || !animation_->IsPlaying(kSwing) || multipliers.empty()) return;
    float length = 1;
    for (const engine::AnimationClip& clip : animation_->clips)
        if (clip.name == kSwing) length = std::max(clip.length, 0.01f);
    // 0 at the left end, 1 at the right, back to 0 at the end of the pass.
    const float phase = std::fmod(animation_->ClipTime(kSwing) / length, 1.0f);
    const float along = phase < 0.5f ? 2 * phase : 2 - 2 * phase;
    if (rect_) rect_->SetAnchoredX((along - 0.5f) * barWidth);
    const int zones = static_cast<int>(multipliers.size());
    const int zone = std::clamp(static_cast<int>(along * zones), 0, zones - 1);
    currentMultiplier = multipliers[zone];
}

void MovingPointer::Describe(engine::TypeBuilder<MovingPointer>& b) {
    REELCRAFT_FIELD(b, multipliers);
    REELCRAFT_FIELD(b, barWidth);
    b.State("currentMultiplier", &MovingPointer::currentMultiplier);
}
