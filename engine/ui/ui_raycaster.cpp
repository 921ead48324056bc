/*
 * Finds what lies under a screen point and hands out what to draw, by walking the object tree
 * under each root canvas. Both walks first rebuild one shared canvas list, which the hit test
 * reads from its end and drawing from its start. They then recurse, handing a child its parent's
 * layout and the canvas group state in force. A visitor must not start another walk, since that
 * would rebuild the list being iterated.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {
bool Walkable(const Object& o) {
    return !o.IsDestroyed() && o.activeInHierarchy();
}

// A group that ignores its parents decides alone, so with above false and blocksRaycasts true it
// blocks again; other enabled groups can only switch blocking off. A disabled group changes
// nothing.
bool BlocksBelow(const UiNode* node, bool above) {
    if (!node || !node->group || !node->group->enabled()) return above;
    if (node->group->ignoreParentGroups) return node->group->blocksRaycasts;
    return above && node->group->blocksRaycasts;
}

// A root canvas may sit under plain objects, whose groups still count.
GroupState GroupsAbove(const Object& object) {
    return object.parent() ? ResolveGroups(*object.parent()) : GroupState{};
}
}  // namespace

void UiRaycaster::SortCanvases() {
    order_.clear();
    for (Canvas* canvas : ui_->canvases()) {
        if (canvas->IsDestroyed() || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        order_.push_back(canvas);
    }
    // The serial settles equal sorting orders, because std::sort keeps no order among equals.
    std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationSerial() < b->creationSerial();
    });
}

// A graphic decides alone: when it is disabled or not a raycast target, an enabled selectable on
// the same object does not make it a target.
bool UiRaycaster::IsTarget(const UiNode& node) {
    // A widget without a graphic still takes presses on its own rect.
    if (node.graphic) return node.graphic->enabled() && node.graphic->raycastTarget;
    return (node.selectable && node.selectable->enabled()) ||
           (node.onScreenButton && node.onScreenButton->enabled());
}

Object* UiRaycaster::Raycast(Vector2 screenPoint, const Object* below) {
    SortCanvases();
    HitProbe probe{screenPoint, below, nullptr};
    // Testing before decrementing lets the unsigned index end at zero, also for an empty list.
    for (size_t i = order_.size(); i-- > 0;) {
        Object& root = order_[i]->object();
        const bool blocks = BlocksBelow(ui_->Node(root), GroupsAbove(root).blocksRaycasts);
        const Outcome outcome = ProbeObject(probe, root, order_[i]->stampedLayout(), blocks);
        if (outcome == Outcome::Hit) return probe.hit;
        // The walk has reached the limiting object with no hit above it, so lower canvases are not
        // tried.
        if (outcome == Outcome::Stop) return nullptr;
    }
    return nullptr;
}

UiRaycaster::Outcome UiRaycaster::ProbeObject(HitProbe& probe, Object& object,
                                              const StampedLayout& layout, bool blocks) {
    // Checked before the children, which keeps the object's whole subtree out of the search.
    if (&object == probe.below) return Outcome::Stop;
    const std::vector<Object*>& children = object.children();
    for (size_t i = children.size(); i-- > 0;) {
        Object& child = *children[i];
        if (!Walkable(child)) continue;
        const UiNode* node = ui_->Node(child);
        // An object without a rect transform passes its parent's layout on.
        const StampedLayout& childLayout =
            node && node->rect ? node->rect->LayoutUnder(layout) : layout;
        const Outcome outcome = ProbeObject(probe, child, childLayout, BlocksBelow(node, blocks));
        if (outcome != Outcome::Miss) return outcome;
    }
    // Comes after the children because a group further down may ignore its parents and block
    // again.
    if (!blocks) return Outcome::Miss;
    const UiNode* node = ui_->Node(object);
    if (!node || !IsTarget(*node) || !layout.layout.ScreenRect().Contains(probe.point))
        return Outcome::Miss;
    probe.hit = &object;
    return Outcome::Hit;
}

void UiRaycaster::VisitDrawOrder(const std::function<void(const UiDrawItem&)>& visit) {
    SortCanvases();
    for (Canvas* canvas : order_) {
        Object& root = canvas->object();
        GroupState groups = GroupsAbove(root);
        // Draw expects the object's own group to be included already, so the root's is folded in
        // here.
        if (const UiNode* node = ui_->Node(root); node && node->group && node->group->enabled())
            groups = CombineGroup(groups, *node->group);
        Draw(visit, *canvas, root, canvas->stampedLayout(), groups);
    }
}

void UiRaycaster::Draw(const std::function<void(const UiDrawItem&)>& visit, const Canvas& canvas,
                       const Object& object, const StampedLayout& layout,
                       const GroupState& groups) {
    if (const UiNode* node = ui_->Node(object); node && node->graphic && node->graphic->enabled()) {
        UiDrawItem item;
        item.object = &object;
        item.graphic = node->graphic;
        item.canvas = &canvas;
        item.layout = layout.layout;
        item.alpha = groups.alpha;
        // The tint applies only to the graphic the selectable colours; others keep the default
        // white.
        if (node->selectable && node->selectable->tintTarget() == node->graphic)
            item.tint = node->selectable->currentColor();
        visit(item);
    }
    for (const Object* child : object.children()) {
        if (!Walkable(*child)) continue;
        const UiNode* node = ui_->Node(*child);
        // A copy: the visitor may read layouts, which could re-lay a rect this walk holds.
        const StampedLayout childLayout =
            node && node->rect ? node->rect->LayoutUnder(layout) : layout;
        // Starts afresh from the parent's state, so one sibling's group does not affect the next.
        GroupState childGroups = groups;
        if (node && node->group && node->group->enabled())
            childGroups = CombineGroup(groups, *node->group);
        Draw(visit, canvas, *child, childLayout, childGroups);
    }
}

}  // namespace engine
