/*
 * Looks up a UI component in the world's UI table first, then falls back to the object's own
 * component list.
 */
#include "engine/ui/ui_lookup.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {
template <class T>
T* Find(const Object& object, T* UiNode::*slot) {
    if (UiService* service = object.world().FindService<UiService>()) {
        // A node may exist with this slot still null, because another component made it, so that
        // case also goes on to the search.
        if (const UiNode* node = service->Node(object); node && node->*slot) return node->*slot;
    }
    return object.GetComponent<T>();
}
}  // namespace

RectTransform* FindRectTransform(const Object& object) {
    return Find(object, &UiNode::rect);
}
Canvas* FindCanvas(const Object& object) {
    return Find(object, &UiNode::canvas);
}
CanvasGroup* FindCanvasGroup(const Object& object) {
    return Find(object, &UiNode::group);
}
bool HasCanvasAbove(const Object& object) {
    // Starts at the parent, so the object's own canvas does not count.
    for (const Object* o = object.parent(); o; o = o->parent())
        if (FindCanvas(*o)) return true;
    return false;
}

}  // namespace engine
