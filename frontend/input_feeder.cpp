/*
 * Keeps its own record of what the person holds and passes changes on to the engine's input.
 * Handle takes SDL events as they come: it converts positions to engine pixels, updates the held
 * flags and lets RefreshControls work out the named buttons and axes from them. Touches and look
 * movement are gathered instead, and FeedFrame delivers them once per frame. SetScreen has to be
 * called again when the window or drawable size changes, since the conversions rest on its
 * numbers. Blocking and loss of focus both go through ReleaseAll, which brings record and engine
 * back to nothing held.
 */
#include "frontend/input_feeder.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/runtime/world.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_service.h"
#include "frontend/key_mapping.h"

namespace frontend {
namespace {

constexpr const char* kFire1 = "Fire1";
constexpr const char* kFire2 = "Fire2";
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";
// The left button's touch, apart from every finger id SDL hands out.
constexpr int64_t kClickFinger = INT64_MIN;

// SDL buttons 1 (left), 3 (right), 2 (middle) are the engine's 0, 1, 2.
int EngineMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// A world without the interface service counts as having no interface at that point, so the press
// goes to the game.
bool OverInterface(engine::World& world, engine::Vector2 point) {
    engine::UiService* ui = world.FindService<engine::UiService>();
    return ui && ui->Raycast(point) != nullptr;
}

}  // namespace

// Sizes of zero or less fall back to a drawable of 1 and a scale of 1, which avoids a division by
// zero. A 640 x 360 window on a 1280 x 720 drawable gives a scale of 2, so window point (100, 60)
// becomes (200, 720 - 120) = (200, 600).
void InputFeeder::SetScreen(int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight) {
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / windowHeight : 1.0f;
}

engine::Vector2 InputFeeder::FromWindow(float x, float y) const {
    // SDL counts from the top-left in window units; the engine from the bottom-left in pixels.
    return {x * scaleX_, static_cast<float>(drawableHeight_) - y * scaleY_};
}

// SDL gives finger positions as fractions of the window from the top-left, so no window scale is
// needed: (0.5, 0.25) on 1280 x 720 is (640, 540).
engine::Vector2 InputFeeder::FromTouch(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_),
            (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Leaves point untouched when it returns false. Mouse presses that SDL derives from a finger are
// passed over, as the finger event itself already reports the press.
bool InputFeeder::PressPoint(const SDL_Event& e, engine::Vector2& point) const {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
        point = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return true;
    }
    if (e.type == SDL_FINGERDOWN) {
        point = FromTouch(e.tfinger.x, e.tfinger.y);
        return true;
    }
    return false;
}

void InputFeeder::Handle(const SDL_Event& e, engine::World& world) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Mouse events SDL makes up from fingers would press everything twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            {
                const engine::Vector2 to =
                    FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Only a press that began off the interface looks around, as it casts.
                if (mouseHeld_[0] && mouseCasts_) lookDelta_ += to - pointer_;
                // This comes after the look movement, which needs the previous position.
                pointer_ = to;
                if (mouseHeld_[0]) touches_.Move(kClickFinger, pointer_);
            }
            world.input().SetPointer(pointer_);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            HandleMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN, world);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; only the first one is a press.
            if (e.key.repeat) return;
            HandleKey(e.key, e.type == SDL_KEYDOWN, world);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, world);
            return;
        default:
            return;
    }
}

void InputFeeder::HandleMouseButton(const SDL_MouseButtonEvent& b, bool down,
                                    engine::World& world) {
    const int button = EngineMouseButton(b.button);
    if (button < 0) return;
    // Only presses are held back; a release still gets through while blocked.
    if (down && blocked_) return;
    // Drops a second press, and also the real release of a button that ReleaseAll has already let
    // go.
    if (mouseHeld_[button] == down) return;
    pointer_ = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
    world.input().SetPointer(pointer_);
    mouseHeld_[button] = down;
    // The pointer moves before the press so interface routing sees where it landed.
    world.input().SetMouseButton(button, down);
    if (button == 0) {
        // Decided once at the press and kept for the whole drag, so a press on a menu does not
        // start casting when the pointer leaves it. The release clears it.
        mouseCasts_ = down && !OverInterface(world, pointer_);
        // The left button is a touch too, as a phone's finger would be.
        if (down)
            touches_.Down(kClickFinger, pointer_, engine::PointerRouter::kClickTouch);
        else
            touches_.Up(kClickFinger, pointer_);
    }
    RefreshControls(world);
}

void InputFeeder::HandleKey(const SDL_KeyboardEvent& k, bool down, engine::World& world) {
    const SDL_Keycode sym = k.keysym.sym;
    if (down && blocked_) return;
    const std::optional<engine::KeyCode> code = ToKeyCode(sym);
    // A key without an engine code skips this part, but the control flags below are still checked
    // for it.
    if (code) {
        const auto held = std::find(keysHeld_.begin(), keysHeld_.end(), *code);
        // Each code is stored once, so one release removes it and ReleaseAll lets it go once.
        if (down && held == keysHeld_.end()) keysHeld_.push_back(*code);
        if (!down && held != keysHeld_.end()) keysHeld_.erase(held);
        world.input().SetKey(*code, down);
    }
    if (sym == SDLK_f) keyF_ = down;
    if (sym == SDLK_SPACE) keySpace_ = down;
    if (sym == SDLK_LEFT || sym == SDLK_a) left_ = down;
    if (sym == SDLK_RIGHT || sym == SDLK_d) right_ = down;
    if (sym == SDLK_UP || sym == SDLK_w) up_ = down;
    if (sym == SDLK_DOWN || sym == SDLK_s) down_ = down;
    RefreshControls(world);
}

void InputFeeder::HandleFinger(const SDL_TouchFingerEvent& f, engine::World& world) {
    const engine::Vector2 p = FromTouch(f.x, f.y);
    // Runs before the tracker and checks the block for itself, because a finger that goes down
    // while blocked leaves this method early.
    HandleLookFinger(f, p, world);
    if (f.type == SDL_FINGERDOWN) {
        if (blocked_) return;
        touches_.Down(static_cast<int64_t>(f.fingerId), p);
    } else if (f.type == SDL_FINGERMOTION) {
        touches_.Move(static_cast<int64_t>(f.fingerId), p);
    } else {
        touches_.Up(static_cast<int64_t>(f.fingerId), p);
    }
    // The pointer follows the tracker's primary finger, so code that reads only the pointer works
    // with touch too.
    if (const engine::Vector2* primary = touches_.primary()) {
        pointer_ = *primary;
        world.input().SetPointer(pointer_);
    }
}

void InputFeeder::HandleLookFinger(const SDL_TouchFingerEvent& f, engine::Vector2 p,
                                   engine::World& world) {
    if (f.type == SDL_FINGERDOWN) {
        // The first finger off the interface looks; one on the stick or a button does not.
        if (!blocked_ && !lookFingerDown_ && !OverInterface(world, p)) {
            // The finger's id is kept, so other fingers cannot steer the look until this one
            // lifts.
            lookFingerDown_ = true;
            lookFinger_ = f.fingerId;
            lookFingerAt_ = p;
        }
        return;
    }
    if (!lookFingerDown_ || f.fingerId != lookFinger_) return;
    // The step since the last event is added before the release is looked at, so movement reported
    // with the lift still counts.
    lookDelta_ += p - lookFingerAt_;
    lookFingerAt_ = p;
    if (f.type == SDL_FINGERUP) lookFingerDown_ = false;
}

// Turns the pixels gathered since the last frame into axis values and starts again from zero. A
// drag of 20 pixels right gives 20 * 0.1 = 2 on the X axis.
void InputFeeder::FeedLook(engine::World& world) {
    const engine::Vector2 look = lookDelta_ * kLookPerPixel;
    lookDelta_ = {0, 0};
    // Only changes are fed: a still frame after a moving one sets 0 once.
    if (look.x != lookFed_.x) world.input().SetAxis(kMouseX, look.x);
    if (look.y != lookFed_.y) world.input().SetAxis(kMouseY, look.y);
    lookFed_ = look;
}

void InputFeeder::RefreshControls(engine::World& world) {
    engine::Input& input = world.input();
    // Only changes are fed: the on-screen buttons feed the same names while a finger holds them.
    const bool fire1 = keyF_ || (mouseHeld_[0] && mouseCasts_);
    // Two sources share each button, so it stays down until both are let go: with F held,
    // releasing the mouse changes nothing.
    const bool fire2 = keySpace_ || mouseHeld_[1];
    if (fire1 != fire1_) input.SetButton(kFire1, fire1);
    if (fire2 != fire2_) input.SetButton(kFire2, fire2);
    fire1_ = fire1;
    fire2_ = fire2;
    // Opposite directions held together cancel out to 0.
    const float horizontal = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    const float vertical = (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f);
    if (horizontal != horizontal_) input.SetAxis(kHorizontal, horizontal);
    if (vertical != vertical_) input.SetAxis(kVertical, vertical);
    horizontal_ = horizontal;
    vertical_ = vertical;
}

// Goes through the engine input for whatever is held, then clears the flags, so RefreshControls at
// the end sees nothing held and feeds the releases of the named buttons and axes. lookFed_ is left
// alone on purpose of the next FeedLook: with no movement gathered it differs from 0 and the axis
// is set back.
void InputFeeder::ReleaseAll(engine::World& world) {
    engine::Input& input = world.input();
    for (int button = 0; button < 3; ++button) {
        if (mouseHeld_[button]) input.SetMouseButton(button, false);
        mouseHeld_[button] = false;
    }
    mouseCasts_ = false;
    for (const engine::KeyCode key : keysHeld_) input.SetKey(key, false);
    keysHeld_.clear();
    keyF_ = keySpace_ = left_ = right_ = up_ = down_ = false;
    touches_.CancelAll();
    lookFingerDown_ = false;
    lookDelta_ = {0, 0};
    RefreshControls(world);
}

void InputFeeder::SetBlocked(bool blocked, engine::World& world) {
    // Only the change to blocked releases things; repeating the call while blocked does nothing
    // more. Unblocking restores nothing, so a key still held down has to be pressed again.
    if (blocked && !blocked_) ReleaseAll(world);
    blocked_ = blocked;
}

void InputFeeder::FeedFrame(engine::World& world) {
    FeedLook(world);
    // The tracker decides whether this frame has touches to hand over; otherwise the engine's
    // input is not called.
    if (touches_.NextFrame(frameTouches_)) world.input().SetTouches(frameTouches_);
}

}  // namespace frontend
