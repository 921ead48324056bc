/*
 * Computes where interface rectangles land, from anchors, pivot, offset, size and scale.
 * ScreenLayout gives a root layout, ChildLayout derives a further one from its parent, and ToLocal
 * undoes ToScreen wherever the scale is not zero.
 */
#include "engine/ui/rect_layout.h"

namespace engine {

Vector2 RectLayout::ToLocal(Vector2 screen) const {
    const Vector2 d = screen - pivot;
    // An axis scaled to zero has no inverse, so it yields 0 instead of an infinity or NaN.
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

Rect RectLayout::ScreenRect() const {
    // A negative scale (a mirrored element) still gives a rectangle with a positive size.
    const Vector2 a = ToScreen(rect.min());
    const Vector2 b = ToScreen(rect.max());
    return Rect::MinMax(Min(a.x, b.x), Min(a.y, b.y), Max(a.x, b.x), Max(a.y, b.y));
}

RectLayout ScreenLayout(float screenWidth, float screenHeight, float scaleFactor) {
    // Negated so that a NaN factor falls back to 1 too, as zero and negative ones do.
    if (!(scaleFactor > 0.0f)) scaleFactor = 1.0f;
    const float w = screenWidth / scaleFactor;
    const float h = screenHeight / scaleFactor;
    RectLayout layout;
    layout.pivot = {screenWidth * 0.5f, screenHeight * 0.5f};
    layout.scale = {scaleFactor, scaleFactor};
    layout.rect = Rect(-w * 0.5f, -h * 0.5f, w, h);
    return layout;
}

Vector2 AnchorReference(const Rect& parentRect, const RectPlacement& p) {
    const Vector2 lo = parentRect.min() + engine::Scale(parentRect.size(), p.anchorMin);
    const Vector2 hi = parentRect.min() + engine::Scale(parentRect.size(), p.anchorMax);
    return lo + engine::Scale(hi - lo, p.pivot);
}

RectLayout ChildLayout(const RectLayout& parent, const RectPlacement& p, Vector2 localScale) {
    const Vector2 lo = parent.rect.min() + engine::Scale(parent.rect.size(), p.anchorMin);
    const Vector2 hi = parent.rect.min() + engine::Scale(parent.rect.size(), p.anchorMax);
    // On a parent 1280 wide, anchors 0 and 1 with a delta of -40 give 1240; with equal anchors the
    // delta is the size.
    const Vector2 size = (hi - lo) + p.sizeDelta;
    const Vector2 pivotInParent = lo + engine::Scale(hi - lo, p.pivot) + p.anchoredPosition;
    RectLayout layout;
    layout.pivot = parent.ToScreen(pivotInParent);
    layout.scale = engine::Scale(parent.scale, localScale);
    layout.rect = Rect(-engine::Scale(p.pivot, size), size);
    return layout;
}

}  // namespace engine
