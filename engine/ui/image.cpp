#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::OnCreate() {
    Graphic::OnCreate();
    fillAmount_ = Sanitized(fillAmount_);
}

bool Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return false;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->size;
    return true;
}

}  // namespace engine
