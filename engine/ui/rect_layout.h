#pragma once
// Where a rect transform sits on the screen. Layout runs top-down: each child is placed inside its
// parent's rectangle by anchors, pivot, anchored position and size delta, then scaled by its
// object's local scale. Screen pixels have their origin at the bottom-left, y up.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/math/math.h"

namespace engine {

struct RectLayout {
    Vector2 pivot;              // the pivot in screen pixels
    Vector2 scale{1.0f, 1.0f};  // screen pixels per unit of the object's own coordinates
    Rect rect;                  // own coordinates, relative to the pivot

    Vector2 ToScreen(Vector2 local) const { return pivot + engine::Scale(local, scale); }
    Vector2 ToLocal(Vector2 screen) const;
    Rect ScreenRect() const;
};

// A computed layout and the serial that names it. A layout source (the screen, a canvas, a rect
// transform) draws a fresh serial, never reused, whenever its result changes, so a child knows
// from the serial alone whether what it was laid out against is still the same.
struct StampedLayout {
    RectLayout layout;
    uint64_t serial = 0;  // 0: never computed
};

// Bit-for-bit equality of records of plain numbers without padding: equal bits give equal
// layouts, and a NaN compares equal to itself, so it does not force a new layout on every read.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The whole screen as a canvas with `scaleFactor` screen pixels per canvas unit, pivot centred.
RectLayout ScreenLayout(float screenWidth, float screenHeight, float scaleFactor);

struct RectPlacement {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
};

RectLayout ChildLayout(const RectLayout& parent, const RectPlacement& placement,
                       Vector2 localScale);

// Where the child's pivot sits, in the parent's own coordinates, with no anchored offset.
Vector2 AnchorReference(const Rect& parentRect, const RectPlacement& placement);

}  // namespace engine
