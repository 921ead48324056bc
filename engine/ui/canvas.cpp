/*
 * Turns the screen size and the canvas's scaling fields into a scale and a layout. The layout is
 * cached with a serial and renewed on the first read after an input changes, so nothing has to
 * announce a change.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"

namespace engine {

void Canvas::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

float Canvas::scaleFactor() const {
    const Platform& p = world().platform();
    const float w = static_cast<float>(p.screenWidth);
    const float h = static_cast<float>(p.screenHeight);
    // Written as negated comparisons so that NaN also ends up at a scale of 1, keeping log2 off
    // zero and negative input.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(w > 0.0f) ||
        !(h > 0.0f))
        return 1.0f;
    // Blending in log space keeps the scale symmetric: twice as wide and half as tall gives 1.
    const float logWidth = std::log2(w / referenceResolution.x);
    const float logHeight = std::log2(h / referenceResolution.y);
    // For 2560 x 720 against 1280 x 720 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

const StampedLayout& Canvas::stampedLayout() const {
    static_assert(sizeof(LayoutInputs) == 2 * sizeof(int) + 3 * sizeof(float),
                  "inputs are compared bit for bit: they must have no padding");
    const Platform& p = world().platform();
    const LayoutInputs inputs{p.screenWidth, p.screenHeight, referenceResolution,
                              matchWidthOrHeight};
    // Serial 0 marks a cache that was never filled. Comparing bits lets an unchanged NaN field
    // still count as unchanged.
    if (kept_.serial != 0 && SameBits(inputs, inputs_)) return kept_;
    inputs_ = inputs;
    kept_ = {ScreenLayout(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight),
                          scaleFactor()),
             UiService::Of(world()).NextLayoutSerial()};
    return kept_;
}

bool Canvas::isRootCanvas() const {
    return !HasCanvasAbove(object());
}

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    REELCRAFT_FIELD(b, referenceResolution);
    REELCRAFT_FIELD(b, matchWidthOrHeight);
    REELCRAFT_FIELD(b, sortingOrder);
}

}  // namespace engine
