#pragma once
// A sprite or a plain coloured rectangle. A filled image shows only the fillAmount share of
// itself, cut horizontally, vertically or around its centre from the fill origin.
#include <memory>

#include "engine/core/type_builder_fwd.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
constexpr int EnumCount(ImageType) {
    return 4;
}
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr int EnumCount(FillMethod) {
    return 5;
}

class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& b);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // meaning depends on the method: 0 is left, bottom or the first corner
    bool fillClockwise = true;
    bool preserveAspect = false;

    void OnCreate() override;

    // Always within [0, 1], whatever was set or authored.
    float fillAmount() const { return Sanitized(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Sanitized(amount); }

    // Sizes the rect transform to the sprite's native size (anchors collapse to anchorMin).
    // False when there is no sprite or no rect transform.
    bool SetNativeSize();
    // SetNativeSize for event bindings, which cannot take a result.
    void ApplyNativeSize() { SetNativeSize(); }

private:
    float fillAmount_ = 1.0f;

    static float Sanitized(float amount) { return amount == amount ? Clamp01(amount) : 0.0f; }
};

}  // namespace engine
