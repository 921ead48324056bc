/*
 * Keeps a table of UI components by entity index, plus flat lists of canvases, selectables and
 * on-screen controls. Attach fills them and OnComponentDestroyed removes the entries again,
 * because they are raw pointers that own nothing. Raycasts and drawing go to the raycaster, which
 * reads this table, and BeginFrame has the router handle pointers.
 */
#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {
template <class T>
void Forget(std::vector<T*>& list, const Component& component) {
    // Addresses are compared as Component pointers, since the caller knows the component only by
    // that base.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](T* c) { return static_cast<const Component*>(c) == &component; }),
               list.end());
}
template <class T>
void ClearSlot(T*& slot, const Component& component) {
    if (slot && static_cast<const Component*>(slot) == &component) slot = nullptr;
}
// Attaching the same component twice leaves one entry.
template <class T>
void Remember(std::vector<T*>& list, T& component) {
    if (std::find(list.begin(), list.end(), &component) == list.end()) list.push_back(&component);
}
}  // namespace

// The helpers are declared last in the class, so the table and lists exist when they receive this
// service.
UiService::UiService(World& world)
    : world_(&world),
      raycaster_(std::make_unique<UiRaycaster>(*this)),
      router_(std::make_unique<PointerRouter>(*this)) {}

// Defined here because unique_ptr needs the complete helper types to delete them.
UiService::~UiService() = default;

UiService& UiService::Of(World& world) {
    return world.Service<UiService>();
}

// Growing the table can move its nodes, so use the returned reference before the next call. Index
// 5 in an empty table grows it to six nodes.
UiNode& UiService::NodeFor(const Object& object) {
    const EntityId id = object.entityId();
    if (id.index >= nodes_.size()) nodes_.resize(id.index + 1);
    UiNode& node = nodes_[id.index];
    if (node.object != id) node = UiNode{id};  // the slot held an object that is gone
    return node;
}

void UiService::Attach(RectTransform& c) {
    NodeFor(c.object()).rect = &c;
}
void UiService::Attach(Canvas& c) {
    NodeFor(c.object()).canvas = &c;
    c.serial_ = ++nextCanvasSerial_;
    Remember(canvases_, c);
}
void UiService::Attach(CanvasGroup& c) {
    NodeFor(c.object()).group = &c;
}
void UiService::Attach(Graphic& c) {
    UiNode& node = NodeFor(c.object());
    // The first graphic keeps the slot; a later one on the same object is not noted.
    if (!node.graphic) node.graphic = &c;
}
void UiService::Attach(Selectable& c) {
    UiNode& node = NodeFor(c.object());
    // Only the first selectable fills the slot, but later ones still join the list.
    if (!node.selectable) node.selectable = &c;
    Remember(selectables_, c);
}
void UiService::Attach(OnScreenButton& c) {
    NodeFor(c.object()).onScreenButton = &c;
    Remember(onScreenButtons_, c);
}
void UiService::Attach(OnScreenStick& c) {
    NodeFor(c.object()).onScreenStick = &c;
    Remember(onScreenSticks_, c);
}

void UiService::OnComponentDestroyed(Component& component) {
    const EntityId id = component.object().entityId();
    // The full id must match, or a reused index would lead to another object's node.
    if (id.index < nodes_.size() && nodes_[id.index].object == id) {
        UiNode& node = nodes_[id.index];
        ClearSlot(node.rect, component);
        ClearSlot(node.canvas, component);
        ClearSlot(node.group, component);
        ClearSlot(node.graphic, component);
        ClearSlot(node.selectable, component);
        ClearSlot(node.onScreenButton, component);
        ClearSlot(node.onScreenStick, component);
    }
    Forget(canvases_, component);
    Forget(selectables_, component);
    Forget(onScreenButtons_, component);
    Forget(onScreenSticks_, component);
}

Object* UiService::Raycast(Vector2 screenPoint) {
    return raycaster_->Raycast(screenPoint, nullptr);
}

Object* UiService::RaycastAbove(Vector2 screenPoint, const Object& below) {
    return raycaster_->Raycast(screenPoint, &below);
}

UiHandler UiService::HandlerOf(const Object* hit) const {
    for (const Object* o = hit; o; o = o->parent()) {
        const UiNode* node = Node(*o);
        if (!node) continue;
        // On one object a selectable wins over a button and a button over a stick; disabled ones
        // are passed over and the climb goes on.
        if (node->selectable && node->selectable->enabled()) return {node->selectable, nullptr};
        if (node->onScreenButton && node->onScreenButton->enabled())
            return {nullptr, node->onScreenButton};
        if (node->onScreenStick && node->onScreenStick->enabled())
            return {nullptr, nullptr, node->onScreenStick};
    }
    return {};
}

const StampedLayout& UiService::screenLayout() {
    const Platform& p = world_->platform();
    // Serial 0 means no layout has been kept yet; handed-out serials start at 1.
    if (keptScreen_.serial != 0 && p.screenWidth == keptScreenWidth_ &&
        p.screenHeight == keptScreenHeight_)
        return keptScreen_;
    keptScreenWidth_ = p.screenWidth;
    keptScreenHeight_ = p.screenHeight;
    keptScreen_ = {
        ScreenLayout(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight), 1.0f),
        NextLayoutSerial()};
    return keptScreen_;
}

void UiService::VisitDrawOrder(const std::function<void(const UiDrawItem&)>& visit) {
    raycaster_->VisitDrawOrder(visit);
}

void UiService::BeginFrame() {
    router_->Route();
}

}  // namespace engine
