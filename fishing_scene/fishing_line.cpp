/*
 * Pulls a bait back towards a fixed point when it is beyond ropeLength, then draws the line
 * between the two. OnStart settles which renderer to use and gives it the two points that OnUpdate
 * fills each frame. A missing renderer stops only the drawing, while a missing end stops both.
 */
#include "fishing_scene/fishing_line.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"

void FishingLine::OnStart() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(2);
    } else if (!warnedNoLine_) {
        // The bait is still pulled; there is only nothing to draw.
        warnedNoLine_ = true;
        engine::LogWarning("FishingLine on '" + object().Path() +
                           "' has no line renderer; the line is not drawn.");
    }
}

void FishingLine::OnUpdate() {
    engine::Object* anchorObject = fixedPoint.Get();
    engine::Object* baitObject = fishBait.Get();
    if (!anchorObject || !baitObject) return;
    engine::Transform* anchor = &anchorObject->transform();
    engine::Transform* bait = &baitObject->transform();
    const engine::Vector3 from = anchor->position();
    const engine::Vector3 offset = bait->position() - from;
    const float distance = offset.Length();
    if (distance > ropeLength) {
        // The point at rope's length in the bait's direction. Being farther than ropeLength also
        // keeps distance from being zero here.
        const engine::Vector3 rest = from + offset * (ropeLength / distance);
        // With a rope of 5 and a bait at 7 the overshoot is 2; at elasticity 0.5 and 60 frames per
        // second the bait moves 1/120 of it, about 0.017. The clamp stops a long frame from
        // carrying it past the rest point.
        const float fraction = engine::Clamp01(elasticity * world().time().deltaTime);
        bait->SetPosition(engine::Lerp(bait->position(), rest, fraction));
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPosition(0, from);
        // Read again after the pull, so the line ends where the bait now is.
        line->SetPosition(1, bait->position());
    }
}

void FishingLine::Describe(engine::TypeBuilder<FishingLine>& b) {
    REELCRAFT_FIELD(b, fixedPoint);
    REELCRAFT_FIELD(b, fishBait);
    REELCRAFT_FIELD(b, lineRenderer);
    REELCRAFT_FIELD(b, ropeLength);
    REELCRAFT_FIELD(b, elasticity);
}
