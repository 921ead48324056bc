/*
 * Routes mouse, touch and scripted presses to widgets through a fixed table of pointer slots, one
 * for each press in progress. Route turns the frame's events into Down, Drag, Up and Cancel on
 * those slots, then rebuilds widget state from them. RefreshStates has to run before FeedControls,
 * because the held flags it sets decide which named buttons and keys are sent to the input;
 * FeedSticks reads the slots itself. Press and ClickObject work outside that path and set dirty_,
 * so the next Route makes a full pass even without a pointer event.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/object.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {
// The first group, from the object up, that lets presses through or locks its widgets.
const Object* BlockingGroup(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = FindCanvasGroup(*o);
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!group || !group->enabled()) continue;
        if (!group->interactable || !group->blocksRaycasts) return o;
        // This group lets presses in and shuts out its parents, so a locked group further up no
        // longer counts.
        if (group->ignoreParentGroups) break;
    }
    return nullptr;
}

const Canvas* RootCanvasOf(const Object& object) {
    const Canvas* top = nullptr;
    // Goes on past the first canvas found, so a nested canvas yields the outermost one.
    for (const Object* o = &object; o; o = o->parent())
        if (const Canvas* c = FindCanvas(*o)) top = c;
    return top;
}

std::string Quoted(const Object& object) {
    return "'" + object.Path() + "'";
}
}  // namespace

// A free slot has id 0, which is also a finger's id, so the active flag must be tested too.
PointerRouter::Pointer* PointerRouter::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

bool PointerRouter::Idle() const {
    const Input& input = ui_->world().input();
    if (dirty_ || input.touchCount() > 0 || input.GetMouseButton(0) ||
        input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0))
        return false;
    // A held pointer needs the full pass even without an event, so that a control hidden under it
    // lets go.
    for (const Pointer& p : pointers_)
        if (p.active) return false;
    return input.pointerPosition() == hoverPoint_;
}

void PointerRouter::Route() {
    if (Idle()) {
        // Nothing pressed, nothing moved: only the hovered widget's state can have changed.
        if (Selectable* s = hovered_.Get()) s->highlighted_ = s->IsInteractable();
        return;
    }
    // Cleared before the events are handled, so a scripted press made from a click handler still
    // forces a full pass next frame.
    dirty_ = false;
    Input& input = ui_->world().input();
    // Set again for the fingers still reported. The sweep after the touch loop looks at ids from 0
    // up, so the mouse's slot, id -1, is left to the mouse code.
    for (Pointer& p : pointers_) p.seen = false;

    // With the left button also reported as a touch, handling both would press the same widget
    // twice.
    bool clickIsTouch = false;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).fingerId == kClickTouch) clickIsTouch = true;
    const Vector2 mouse = input.pointerPosition();
    // A release comes first: a release and a new press may show in the same frame.
    if (!clickIsTouch) {
        if (input.GetMouseButtonUp(0)) Up(kMouse, mouse);
        if (input.GetMouseButtonDown(0))
            Down(kMouse, mouse);
        else if (input.GetMouseButton(0))
            Drag(kMouse, mouse);
    }
    // Drops a mouse slot whose button is not down or whose press the touch took over; otherwise
    // its control would stay held with no release to come.
    if (Find(kMouse) && (clickIsTouch || !input.GetMouseButton(0))) Cancel(kMouse);

    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Down(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                Up(touch.fingerId, touch.position);
                break;
            case TouchPhase::Canceled:
                Cancel(touch.fingerId);
                break;
        }
        if (Pointer* p = Find(touch.fingerId)) p->seen = true;
    }
    // A finger that vanished without ending let go without a click.
    for (Pointer& p : pointers_)
        if (p.active && p.id >= 0 && !p.seen) p = Pointer{};

    RefreshStates();
    FeedControls();
    FeedSticks();
}

bool PointerRouter::Down(int id, Vector2 point) {
    // A new press under an id still in use drops the old one without a click, so an id has at most
    // one slot.
    if (Find(id)) Cancel(id);
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_) {
        if (!p.active) {
            slot = &p;
            break;
        }
    }
    // With the table full the press is ignored, and later drags and releases of that id find no
    // slot.
    if (!slot) return false;
    const UiHandler handler = ui_->HandlerOf(ui_->Raycast(point));
    // Tested in the order on-screen button, stick, selectable; the first one set takes the press.
    if (handler.onScreenButton) {
        if (!ResolveGroups(handler.onScreenButton->object()).interactable) return false;
        *slot = Pointer{id, true, true, point, nullptr, handler.onScreenButton, nullptr};
        return true;
    }
    if (OnScreenStick* stick = handler.onScreenStick) {
        // One finger steers a stick; a second press on it is ignored.
        if (!ResolveGroups(stick->object()).interactable) return false;
        for (const Pointer& p : pointers_)
            if (p.active && p.stick.Get() == stick) return false;
        *slot = Pointer{id, true, true, point, nullptr, nullptr, stick};
        return true;
    }
    Selectable* selectable = handler.selectable;
    if (!selectable || !selectable->IsInteractable()) return false;
    *slot = Pointer{id, true, true, point, selectable, nullptr, nullptr};
    selectable->OnWidgetPressed(point);
    return true;
}

void PointerRouter::Drag(int id, Vector2 point) {
    Pointer* slot = Find(id);
    // A press that landed on nothing has no slot, so sliding it onto a widget later does nothing.
    if (!slot) return;
    // Kept up to date for sticks as well, whose value FeedSticks works out from it later in the
    // frame.
    slot->position = point;
    Selectable* selectable = slot->pressed.Get();
    // A widget locked during a drag stops following but keeps its slot, so it follows again if
    // unlocked before the release.
    if (selectable && selectable->IsInteractable()) selectable->OnWidgetDragged(point);
}

bool PointerRouter::Up(int id, Vector2 point) {
    Pointer* slot = Find(id);
    if (!slot) return false;
    // Read before the slot is cleared, which drops the reference. For a held on-screen button or
    // stick it is null and the release returns false.
    Selectable* selectable = slot->pressed.Get();
    *slot = Pointer{};  // released before any handler runs
    if (!selectable || !selectable->TakesClicks() || !selectable->IsInteractable()) return false;
    // Sliding off a button before letting go cancels the click.
    if (ui_->HandlerOf(ui_->Raycast(point)).selectable != selectable) return false;
    return selectable->OnPointerClick();
}

// Lets go without a click; the refresh and feed steps later release what the slot held.
void PointerRouter::Cancel(int id) {
    if (Pointer* slot = Find(id)) *slot = Pointer{};
}

// Flags are cleared and set again from the slots, so two fingers on one control keep it held until
// both are gone.
void PointerRouter::RefreshStates() {
    for (Selectable* s : ui_->selectables()) {
        s->highlighted_ = false;
        s->pressed_ = false;
    }
    hoverPoint_ = ui_->world().input().pointerPosition();
    const UiHandler hover = ui_->HandlerOf(ui_->Raycast(hoverPoint_));
    // Remembered even while locked, so that Route can highlight it on an idle frame once it is
    // unlocked.
    hovered_ = hover.selectable;
    if (hover.selectable && hover.selectable->IsInteractable())
        hover.selectable->highlighted_ = true;

    for (OnScreenButton* b : ui_->onScreenButtons()) b->held_ = false;
    for (Pointer& p : pointers_) {
        if (!p.active) continue;
        if (Selectable* s = p.pressed.Get()) s->pressed_ = true;
        if (OnScreenButton* b = p.holding.Get()) {
            // A control hidden or disabled while held lets go for good.
            if (b->isActiveAndEnabled())
                b->held_ = true;
            else
                p.holding.Reset();
        }
    }
}

void PointerRouter::FeedSticks() {
    for (OnScreenStick* s : ui_->onScreenSticks()) {
        // Each stick starts from rest, so one whose pointer is gone returns to 0 without a release
        // event.
        s->held_ = false;
        s->value_ = {0, 0};
    }
    for (Pointer& p : pointers_) {
        OnScreenStick* s = p.active ? p.stick.Get() : nullptr;
        if (!s) continue;
        // A stick hidden or disabled while held lets go for good.
        if (!s->isActiveAndEnabled()) {
            p.stick.Reset();
            continue;
        }
        s->held_ = true;
        s->value_ = s->ValueAt(p.position);
    }
    // Only changes are fed, so the arrow keys still steer the same axes while no finger does.
    Input& input = ui_->world().input();
    for (OnScreenStick* s : ui_->onScreenSticks()) {
        // A stick at rest was last fed (0, 0) and is skipped here. After a release the two differ
        // once, and that pass sets the axes back to 0.
        if (s->value_ == s->fed_) continue;
        if (!s->horizontalAxis.empty()) input.SetAxis(s->horizontalAxis, s->value_.x);
        if (!s->verticalAxis.empty()) input.SetAxis(s->verticalAxis, s->value_.y);
        // With radius 80, a value of (0, 0.5) puts the knob at (0, 40).
        if (RectTransform* knob = s->knob.Get()) knob->anchoredPosition = s->value_ * s->radius;
        s->fed_ = s->value_;
    }
}

void PointerRouter::FeedControls() {
    // Entries outlive their buttons: when a held control is destroyed, its entry stays unwanted
    // here and the input is released once below.
    for (FedControl& f : fed_) f.wanted = false;
    for (const OnScreenButton* b : ui_->onScreenButtons()) {
        if (b->controlName.empty()) continue;
        FedControl* control = nullptr;
        for (FedControl& f : fed_)
            if (f.name == b->controlName) control = &f;
        // Adding may move the entries already in fed_, so the pointer is looked up again for each
        // button and not kept.
        if (!control) control = &fed_.emplace_back(FedControl{b->controlName});
        // Buttons sharing a name share one entry, which stays wanted while at least one of them is
        // held.
        control->wanted = control->wanted || b->held_;
    }
    // Only changes are fed, so a key held for the same control is not released by us.
    Input& input = ui_->world().input();
    for (FedControl& f : fed_) {
        if (f.wanted == f.held) continue;
        input.SetButton(f.name, f.wanted);
        f.held = f.wanted;
    }
    FeedKeys();
}

void PointerRouter::FeedKeys() {
    keysWanted_.fill(false);
    for (const OnScreenButton* b : ui_->onScreenButtons())
        if (b->keyCode() != KeyCode::None && b->held_)
            keysWanted_[static_cast<int>(b->keyCode())] = true;
    Input& input = ui_->world().input();
    for (int k = 0; k < kKeyCodeCount; ++k) {
        // A key that no control holds is false in both arrays, so one held from elsewhere is not
        // released here.
        if (keysWanted_[k] == keysHeld_[k]) continue;
        input.SetKey(static_cast<KeyCode>(k), keysWanted_[k]);
        keysHeld_[k] = keysWanted_[k];
    }
}

bool PointerRouter::Press(Vector2 point) {
    dirty_ = true;
    const UiHandler handler = ui_->HandlerOf(ui_->Raycast(point));
    // Tapped straight through the input: a slot filled and emptied within this call would be gone
    // before Route could feed it.
    if (handler.onScreenButton) {
        const OnScreenButton& b = *handler.onScreenButton;
        const bool holdsKey = b.keyCode() != KeyCode::None;
        // A control with neither a name nor a key has nothing to tap, so the press counts as
        // having no effect.
        if (!ResolveGroups(b.object()).interactable || (b.controlName.empty() && !holdsKey))
            return false;
        if (!b.controlName.empty()) ui_->world().input().TapButton(b.controlName);
        if (holdsKey) ui_->world().input().TapKey(b.keyCode());
        return true;
    }
    const bool pressed = Down(kScripted, point);
    const bool clicked = Up(kScripted, point);
    // Up returns false for a widget that takes no clicks, such as a slider, so there the accepted
    // press itself counts as the reaction.
    return clicked || (pressed && handler.selectable && !handler.selectable->TakesClicks());
}

// Reports the first condition that fails and otherwise clicks the widget directly, without taking
// a pointer slot.
bool PointerRouter::ClickObject(Object& object, std::string& whyNot) {
    whyNot.clear();
    dirty_ = true;
    if (object.IsDestroyed()) {
        whyNot = "'" + object.name() + "' is destroyed";
        return false;
    }
    if (!object.activeInHierarchy()) {
        whyNot = Quoted(object) + " is inactive";
        return false;
    }
    const UiHandler handler = ui_->HandlerOf(&object);
    Selectable* selectable = handler.selectable;
    // No selectable was found for the object. A disabled one on the object itself is named in the
    // reason; one on a parent gets the general text.
    if (!selectable) {
        if (handler.onScreenButton || handler.onScreenStick)
            whyNot = Quoted(object) + " is an on-screen control, not a button";
        else if (const Selectable* off = object.GetComponent<Selectable>())
            whyNot = Quoted(object) + " has its " + off->typeName() + " disabled";
        else
            whyNot = Quoted(object) + " has no button";
        return false;
    }
    // The widget may sit on an ancestor, as with a label inside a button, so the reasons from here
    // on name its owner.
    const Object& owner = selectable->object();
    if (!selectable->TakesClicks()) {
        whyNot = Quoted(owner) + " has no button (its " + selectable->typeName() +
                 " takes drags, not clicks)";
        return false;
    }
    // Tested apart from the groups, so the reason can tell the widget's own lock from a group's.
    if (!selectable->interactable) {
        whyNot = Quoted(owner) + " is not interactable";
        return false;
    }
    if (const Object* blocker = BlockingGroup(owner)) {
        whyNot = Quoted(owner) + " is blocked by the canvas group on " + Quoted(*blocker);
        return false;
    }
    const Canvas* canvas = RootCanvasOf(owner);
    if (!canvas || !canvas->isActiveAndEnabled()) {
        whyNot = Quoted(owner) + " is not on an enabled canvas";
        return false;
    }
    // A person taps the middle of the widget; whatever is drawn over that point takes the tap.
    const Rect r = LayoutOf(owner).ScreenRect();
    // An empty rectangle has no middle to tap, so it gets no cover test.
    if (r.width > 0.0f && r.height > 0.0f) {
        if (const Object* cover = ui_->RaycastAbove(r.center(), owner)) {
            whyNot = Quoted(owner) + " is covered by " + Quoted(*cover);
            return false;
        }
    }
    return selectable->OnPointerClick();
}

}  // namespace engine
