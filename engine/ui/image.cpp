/*
 * Sets up an image's fill, fits its rect to the sprite and describes its fields.
 */
#include "engine/ui/image.h"

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::OnCreate() {
    Graphic::OnCreate();
    // Authored values reach the field without passing SetFillAmount, so they are clamped here; NaN
    // becomes 0.
    fillAmount_ = Sanitized(fillAmount_);
}

bool Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return false;
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta alone is
    // the rect's size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->size;
    return true;
}

void Image::Describe(TypeBuilder<Image>& b) {
    b.Base<Graphic>();
    REELCRAFT_FIELD(b, sprite);
    REELCRAFT_FIELD(b, type);
    b.Field("fillAmount", &Image::fillAmount_);
    REELCRAFT_FIELD(b, fillMethod);
    REELCRAFT_FIELD(b, fillOrigin);
    REELCRAFT_FIELD(b, fillClockwise);
    REELCRAFT_FIELD(b, preserveAspect);
    b.Operation("SetFillAmount", &Image::SetFillAmount);
    b.Operation("SetNativeSize", &Image::ApplyNativeSize);
}

}  // namespace engine
