#pragma once
// The placement of a user-interface object inside its parent's rectangle (or the canvas, which
// spans the screen). It complements the object transform: only the transform's local scale takes
// part in layout; its position and rotation do not. Each read checks the rect's inputs against
// those of its kept result, so a resized screen or parent, or a field written directly, shows at
// once, while an untouched rect is never laid out again.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class UiService;

class RectTransform final : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& b);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void OnCreate() override;

    // This object's rectangle in its own coordinates, relative to the pivot.
    Rect rect() const { return layout().rect; }
    RectLayout layout() const;
    // Placement inside a parent whose layout is already known, computed afresh.
    RectLayout LayoutIn(const RectLayout& parent) const;
    // The same, kept: recomputed only when this rect's placement or local scale or the parent's
    // serial changed since the last call (hit-testing and drawing walk top-down with it).
    const StampedLayout& LayoutUnder(const StampedLayout& parent) const;
    // How many times this rect has computed its layout; tests count recomputes with it.
    uint32_t layoutComputes() const { return layoutComputes_; }
    RectPlacement placement() const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    }

    // On a screen-space canvas world space is screen space: corners in screen pixels, z = 0,
    // in the order bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    Rect screenRect() const { return layout().ScreenRect(); }
    Vector2 screenPosition() const { return layout().pivot; }  // the pivot
    // Moves the pivot onto a screen point by changing the anchored position.
    void SetScreenPosition(Vector2 screenPoint);

    void SetAnchoredX(float x) { anchoredPosition.x = x; }
    void SetAnchoredY(float y) { anchoredPosition.y = y; }

    // The rectangle with its screen edges snapped to whole pixels, back in own coordinates.
    Rect pixelAdjustedRect() const;
    float pixelAdjustedWidth() const { return pixelAdjustedRect().width; }
    float pixelAdjustedHeight() const { return pixelAdjustedRect().height; }

private:
    // Everything a rect's layout is computed from besides the parent's layout itself.
    struct LayoutInputs {
        RectPlacement placement;
        Vector2 localScale;
        uint64_t parentSerial = 0;
    };

    // A cache: reads are const, and fill it.
    mutable LayoutInputs inputs_{};
    mutable StampedLayout kept_{};
    mutable uint32_t layoutComputes_ = 0;
    mutable UiService* ui_ = nullptr;  // draws the serials
};

// The layout of any object: a root canvas spans the screen; an object without a rect transform
// passes its parent's layout through; above every canvas lies the unscaled screen.
RectLayout LayoutOf(const Object& object);

}  // namespace engine
