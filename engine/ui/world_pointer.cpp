/*
 * Turns mouse button 0 and touches into pointer calls on the components of the object that was
 * pressed. Route reads the input and hands each pointer to Down, Drag or Up, which share the
 * presses_ slots, one per held pointer id. Down picks the target by raycast and stores it in a
 * slot; Drag and Up only look that slot up, so they never cast a ray again.
 */
#include "engine/ui/world_pointer.h"

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {
enum class Moment { Down, Drag, Up };

void Send(Object& target, Moment moment) {
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (moment) {
            case Moment::Down:
                c->OnPointerDown();
                break;
            case Moment::Drag:
                c->OnPointerDrag();
                break;
            case Moment::Up:
                c->OnPointerUp();
                break;
        }
        // A handler may destroy the object, and the components after it must then hear nothing.
        if (target.IsDestroyed()) return;
    }
}
}  // namespace

WorldPointer::Press* WorldPointer::Find(int id) {
    for (Press& p : presses_)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

const WorldPointer::Press* WorldPointer::Find(int id) const {
    for (const Press& p : presses_)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

Object* WorldPointer::Pressed(int pointerId) const {
    const Press* p = Find(pointerId);
    return p ? p->target.Get() : nullptr;
}

Object* WorldPointer::Hit(Vector2 screenPoint) const {
    // The interface is asked first: an element under the point takes the press, and no ray is cast
    // into the world.
    if (ui_->Raycast(screenPoint)) return nullptr;
    World& world = ui_->world();
    const Camera* camera = Camera::Main(world);
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    RaycastHit hit;
    if (!Physics::Raycast(world, ray.origin, ray.direction, kInfinity,
                          Physics::DefaultQueryMask(world), &hit) ||
        !hit.collider)
        return nullptr;
    return &hit.collider->object();
}

void WorldPointer::Down(int id, Vector2 screenPoint) {
    // An id still held from an earlier press is released first, so its old target gets its Up
    // before the new Down and an id never fills two slots.
    if (Find(id)) Up(id);
    Object* target = Hit(screenPoint);
    if (!target) return;
    for (Press& p : presses_) {
        if (p.active) continue;
        // The slot is filled before the handlers run, so Pressed already names the target inside
        // OnPointerDown. With all 11 slots taken, the loop ends and the press is dropped.
        p = Press{id, true, true, Ref<Object>(target)};
        Send(*target, Moment::Down);
        return;
    }
}

void WorldPointer::Drag(int id) {
    Press* p = Find(id);
    if (!p) return;
    p->seen = true;
    if (Object* target = p->target.Get()) Send(*target, Moment::Drag);
}

void WorldPointer::Up(int id) {
    Press* p = Find(id);
    if (!p) return;
    // Copied out because clearing the slot also wipes its target; during OnPointerUp, Pressed no
    // longer finds this press.
    const Ref<Object> target = p->target;
    *p = Press{};  // released before any handler runs
    if (Object* o = target.Get()) Send(*o, Moment::Up);
}

void WorldPointer::Route() {
    const Input& input = ui_->world().input();
    bool anyActive = false;
    for (const Press& p : presses_) anyActive |= p.active;
    // A press still held keeps the routing going even when no touch is left, or its target would
    // miss the release.
    if (!anyActive && input.touchCount() == 0 && !input.GetMouseButtonDown(0)) return;

    // The mouse counts as seen from the start, since the buttons below decide its release; a
    // finger must show up among the touches to stay held.
    for (Press& p : presses_) p.seen = p.id == kMouse;
    // A release comes first: a release and a new press may show in the same frame.
    if (input.GetMouseButtonUp(0)) Up(kMouse);
    // The last branch releases a mouse press whose button is no longer held although no button-up
    // arrived this frame.
    if (input.GetMouseButtonDown(0))
        Down(kMouse, input.pointerPosition());
    else if (input.GetMouseButton(0))
        Drag(kMouse);
    else if (Find(kMouse))
        Up(kMouse);

    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Down(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(touch.fingerId);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Up(touch.fingerId);
                break;
        }
        if (Press* p = Find(touch.fingerId)) p->seen = true;
    }
    // A finger that vanished without ending lets go all the same.
    for (Press& p : presses_)
        if (p.active && !p.seen) Up(p.id);
}

}  // namespace engine
