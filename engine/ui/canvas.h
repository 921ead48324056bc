#pragma once
// A screen-space overlay canvas. Its content is authored against a reference resolution and
// scaled to the actual screen, matching width and height in the given blend (0 = width,
// 1 = height). Canvases with a higher sorting order draw, and take pointer presses, on top.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& b);

    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void OnCreate() override;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas spans the screen, pivot centred.
    RectLayout layout() const { return stampedLayout().layout; }
    // The same, kept until the screen size or the scaling fields change.
    const StampedLayout& stampedLayout() const;
    // Only a canvas with no canvas above it sorts and lays out on its own.
    bool isRootCanvas() const;
    // Orders canvases of equal sorting order: the later created draws on top.
    uint64_t creationSerial() const { return serial_; }

private:
    friend class UiService;
    struct LayoutInputs {
        int screenWidth = 0;
        int screenHeight = 0;
        Vector2 referenceResolution;
        float matchWidthOrHeight = 0.0f;
    };

    uint64_t serial_ = 0;
    // A cache: reads are const, and fill it.
    mutable LayoutInputs inputs_{};
    mutable StampedLayout kept_{};
};

}  // namespace engine
