#pragma once
// Walks every root canvas in draw order. Hit-testing goes top-most first (canvases by falling
// sorting order, children before their parent, later siblings first) and stops at the first hit;
// drawing goes the other way. Nothing here allocates once the canvas list has its capacity.
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Canvas;
class Object;
class UiService;
struct UiDrawItem;
struct UiNode;

class UiRaycaster {
public:
    explicit UiRaycaster(UiService& ui) : ui_(&ui) {}

    // With `below` set, the walk stops when it reaches that object: only what is drawn above it
    // (outside its own subtree) can be hit.
    Object* Raycast(Vector2 screenPoint, const Object* below);
    void VisitDrawOrder(const std::function<void(const UiDrawItem&)>& visit);

private:
    enum class Outcome { Miss, Hit, Stop };
    struct HitProbe {
        Vector2 point;
        const Object* below = nullptr;
        Object* hit = nullptr;
    };

    UiService* ui_;
    std::vector<Canvas*> order_;

    // Active, enabled root canvases, bottom first.
    void SortCanvases();
    Outcome ProbeObject(HitProbe& probe, Object& object, const StampedLayout& layout, bool blocks);
    void Draw(const std::function<void(const UiDrawItem&)>& visit, const Canvas& canvas,
              const Object& object, const StampedLayout& layout, const GroupState& groups);
    static bool IsTarget(const UiNode& node);
};

}  // namespace engine
