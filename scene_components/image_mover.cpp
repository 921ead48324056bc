/*
 * Chooses a random starting anchor at creation and puts the image on it. The movement routine
 * steps the image towards the current target each frame and asks for the next anchor on arrival.
 * currentPosIndex and targetPosition are changed together, so that the index names the anchor
 * being approached. Without anchors or an image, creation logs an error and the routine ends at
 * once.
 */
#include "scene_components/image_mover.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"

namespace {
constexpr float kArrived = 0.1f;

engine::RectTransform* RectOf(engine::Image& image) {
    return engine::FindRectTransform(image.object());
}
}  // namespace

bool ImageMover::Ready() const {
    return !positionsArray.empty() && imageToMove.Get() != nullptr;
}

void ImageMover::OnCreate() {
    if (!Ready()) {
        engine::LogError("Positions array or imageToMove is not set.");
        return;
    }
    const int count = static_cast<int>(positionsArray.size());
    // The result is used directly as an index, so it has to stay below count.
    currentPosIndex = world().random().Range(0, count);
    targetPosition = positionsArray[currentPosIndex];
    engine::RectTransform* image = RectOf(*imageToMove.Get());
    if (const engine::RectTransform* anchor = targetPosition.Get(); anchor && image)
        image->SetScreenPosition(anchor->screenPosition());
}

engine::Routine ImageMover::MoveImage() {
    while (Ready()) {
        engine::RectTransform* image = RectOf(*imageToMove.Get());
        const engine::RectTransform* target = targetPosition.Get();
        if (!image || !target) co_return;
        const engine::Vector2 from = image->screenPosition();
        const engine::Vector2 to = target->screenPosition();
        const engine::Vector2 step =
            engine::MoveTowards(from, to, moveSpeed * world().time().deltaTime);
        image->SetScreenPosition(step);
        // Measured after the step, so a newly chosen target takes effect on the next frame.
        if ((to - step).Length() < kArrived) ChooseNextTarget();
        co_await engine::NextFrame{};
    }
}

// Ping-pong over three anchors runs 0, 1, 2, 1, 0, 1: stepping to 3 is turned back to 1, and
// stepping to -1 becomes 1. A random pick may repeat the current anchor.
void ImageMover::ChooseNextTarget() {
    const int count = static_cast<int>(positionsArray.size());
    if (!isPingPong) {
        currentPosIndex = world().random().Range(0, count);
    } else if (count < 2) {
        currentPosIndex = 0;  // one anchor: nothing to swing between, stay at it
    } else if (movingForward) {
        if (++currentPosIndex >= count) {
            currentPosIndex = count - 2;
            movingForward = false;
        }
    } else if (--currentPosIndex < 0) {
        currentPosIndex = 1;
        movingForward = true;
    }
    targetPosition = positionsArray[currentPosIndex];
}

void ImageMover::Describe(engine::TypeBuilder<ImageMover>& b) {
    REELCRAFT_FIELD(b, positionsArray);
    REELCRAFT_FIELD(b, imageToMove);
    REELCRAFT_FIELD(b, moveSpeed);
    REELCRAFT_FIELD(b, isPingPong);
    b.State("currentPosIndex", &ImageMover::currentPosIndex);
    b.State("movingForward", &ImageMover::movingForward);
}
