/*
 * Watches for a tap and runs one fade cycle as a routine spread over frames: in, hold, out.
 * isFading stays raised through the whole cycle and blocks a new start until the last step has
 * finished.
 */
#include "scene_components/image_fade_controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas_group.h"

void ImageFadeController::OnUpdate() {
    const engine::Input& input = world().input();
    if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began && !isFading)
        Begin();
    if (world().platform().isEditor && input.GetMouseButtonDown(0) && !isFading) Begin();
}

void ImageFadeController::Begin() {
    StopAllRoutines();
    StartRoutine(FadeImage());
}

engine::Routine ImageFadeController::FadeImage() {
    isFading = true;
    float elapsed = 0;
    while (FadeStep(0, 1, elapsed)) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{delayBeforeFadeOut};
    elapsed = 0;
    while (FadeStep(1, 0, elapsed)) co_await engine::NextFrame{};
    isFading = false;
}

// elapsed belongs to the caller and carries the progress between frames. With a duration of 1 and
// frames of 0.4 s, a fade in gives 0.4, 0.8 and 1, and the fourth call ends it.
bool ImageFadeController::FadeStep(float from, float to, float& elapsed) {
    engine::CanvasGroup* group = imageCanvasGroup.Get();
    // Tested before the division below, so a zero duration jumps straight to the end value.
    if (elapsed >= fadeDuration) {
        if (group) group->SetAlpha(to);
        return false;
    }
    elapsed += world().time().deltaTime;
    const float alpha = from + (to - from) * std::min(elapsed / fadeDuration, 1.0f);
    if (group) group->SetAlpha(std::max(alpha, 0.0f));
    return true;
}

void ImageFadeController::Describe(engine::TypeBuilder<ImageFadeController>& b) {
    REELCRAFT_FIELD(b, imageCanvasGroup);
    REELCRAFT_FIELD(b, fadeDuration);
    REELCRAFT_FIELD(b, delayBeforeFadeOut);
    b.State("isFading", &ImageFadeController::isFading);
}
