/*
 * Finds an object's layout by walking down from the top-most canvas among the ancestors it
 * collects, or from the unscaled screen when there is none. LayoutOf drives the walk and
 * LayoutUnder does one step of it, using the parent's serial to decide whether the kept result
 * still holds. Corners, pixel snapping and placement at a screen point are worked out from these
 * layouts.
 */
#include "engine/ui/rect_transform.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {
RectLayout UnscaledScreen(World& world) {
    return UiService::Of(world).screenLayout().layout;
}
}  // namespace

RectLayout LayoutOf(const Object& object) {
    // Deeper hierarchies than this are laid out against the screen from their 64th ancestor.
    constexpr int kMaxDepth = 64;
    std::array<const Object*, kMaxDepth> chain{};
    int depth = 0;
    // Filled from the object upwards, so the loops below count down to go from ancestor to
    // descendant.
    for (const Object* o = &object; o && depth < kMaxDepth; o = o->parent()) chain[depth++] = o;

    int first = depth - 1;
    const StampedLayout* layout = nullptr;
    for (int i = depth - 1; i >= 0; --i) {
        // The top-most canvas drives layout; nested canvases are laid out like any child.
        if (const Canvas* canvas = FindCanvas(*chain[i])) {
            layout = &canvas->stampedLayout();
            // The walk resumes at the canvas's child. If the object is itself that canvas, first
            // becomes -1 and the canvas layout is returned as it is.
            first = i - 1;
            break;
        }
    }
    if (!layout) layout = &UiService::Of(object.world()).screenLayout();
    for (int i = first; i >= 0; --i) {
        if (const RectTransform* rt = FindRectTransform(*chain[i]))
            layout = &rt->LayoutUnder(*layout);
    }
    return layout->layout;
}

void RectTransform::OnCreate() {
    ui_ = &UiService::Of(world());
    ui_->Attach(*this);
}

RectLayout RectTransform::layout() const {
    return LayoutOf(object());
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const Vector3 s = object().transform().localScale();
    return ChildLayout(parent, placement(), {s.x, s.y});
}

const StampedLayout& RectTransform::LayoutUnder(const StampedLayout& parent) const {
    static_assert(sizeof(LayoutInputs) == sizeof(RectPlacement) + sizeof(Vector2) + 8,
                  "inputs are compared bit for bit: they must have no padding");
    const Vector3 s = object().transform().localScale();
    const LayoutInputs inputs{placement(), {s.x, s.y}, parent.serial};
    // Serial 0 marks an empty cache, which must not be returned even if the inputs happen to
    // match.
    if (kept_.serial != 0 && SameBits(inputs, inputs_)) return kept_;
    inputs_ = inputs;
    ++layoutComputes_;
    const RectLayout fresh = ChildLayout(parent.layout, inputs.placement, inputs.localScale);
    // An unchanged result keeps its serial, so the children below need no new layout.
    if (kept_.serial == 0 || !SameBits(fresh, kept_.layout)) {
        if (!ui_) ui_ = &UiService::Of(world());
        kept_ = {fresh, ui_->NextLayoutSerial()};
    }
    return kept_;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = screenRect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    // A root canvas spans the screen; only what lies inside it can be placed.
    if (FindCanvas(object()) && !HasCanvasAbove(object())) return;
    const Object* parent = object().parent();
    const RectLayout parentLayout = parent ? LayoutOf(*parent) : UnscaledScreen(world());
    // ChildLayout puts the pivot at the anchor reference plus anchoredPosition, so the offset is
    // the wanted point in parent units less that reference.
    anchoredPosition =
        parentLayout.ToLocal(screenPoint) - AnchorReference(parentLayout.rect, placement());
}

Rect RectTransform::pixelAdjustedRect() const {
    const RectLayout l = layout();
    const Rect screen = l.ScreenRect();
    // The magnitude keeps width and height positive under a mirrored scale, and 1 stands in for
    // zero so the divisions stay defined.
    const float sx = Abs(l.scale.x) > 0.0f ? Abs(l.scale.x) : 1.0f;
    const float sy = Abs(l.scale.y) > 0.0f ? Abs(l.scale.y) : 1.0f;
    // The edges are rounded, not the size: edges at 10.4 and 20.6 become 10 and 21, a width of 11,
    // where rounding the size would give 10.
    const float xMin = Round(screen.xMin());
    const float yMin = Round(screen.yMin());
    return Rect((xMin - l.pivot.x) / sx, (yMin - l.pivot.y) / sy,
                (Round(screen.xMax()) - xMin) / sx, (Round(screen.yMax()) - yMin) / sy);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    REELCRAFT_FIELD(b, anchorMin);
    REELCRAFT_FIELD(b, anchorMax);
    REELCRAFT_FIELD(b, pivot);
    REELCRAFT_FIELD(b, anchoredPosition);
    REELCRAFT_FIELD(b, sizeDelta);
    b.Operation("SetAnchoredX", &RectTransform::SetAnchoredX);
    b.Operation("SetAnchoredY", &RectTransform::SetAnchoredY);
}

}  // namespace engine
