#pragma once
// Turns SDL events into the engine's input, as a person plays:
//   mouse            -> pointer (screen pixels, origin bottom-left) and mouse buttons 0 / 1 / 2
//   left button      -> also a touch (PointerRouter::kClickTouch), so a click is a tap; the
//                       interface takes the touch, not the button, and presses once
//   left button, F   -> "Fire1" (cast); a click that lands on the interface does not cast
//   right button, Space -> "Fire2" (reel in)
//   arrows, WASD     -> axes "Horizontal" and "Vertical"
//   every known key  -> its KeyCode (Tab, Escape and the phone's back button as Escape, ...)
//   fingers          -> touches, which press the on-screen buttons and sticks
//   drag of a press that began off the interface (left button or the first such finger)
//                    -> axes "Mouse X" and "Mouse Y": kLookPerPixel per pixel moved in the frame,
//                       right and up positive, 0 in a frame without movement
// Keys and buttons are fed the moment they change; touches once per game frame.
#include <vector>

#include <SDL.h>

#include "engine/math/math.h"
#include "engine/platform/input.h"
#include "frontend/touch_tracker.h"

namespace engine {
class World;
}

namespace frontend {

class InputFeeder {
public:
    // Look axis units per screen pixel of drag in one frame.
    static constexpr float kLookPerPixel = 0.1f;

    // Window size in SDL's units and drawable size in pixels; the engine's screen is the latter.
    void SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The screen point of a press (mouse or finger) in this event, for overlays that take presses
    // before the game does.
    bool PressPoint(const SDL_Event& event, engine::Vector2& point) const;

    void Handle(const SDL_Event& event, engine::World& world);
    // While blocked (a full-screen ad is up) nothing new reaches the game, and whatever was held
    // is released.
    void SetBlocked(bool blocked, engine::World& world);
    // Lets go of everything (the window lost focus).
    void ReleaseAll(engine::World& world);
    // Before each game frame.
    void FeedFrame(engine::World& world);

private:
    engine::Vector2 FromWindow(float x, float y) const;
    engine::Vector2 FromTouch(float x, float y) const;
    void HandleKey(const SDL_KeyboardEvent& key, bool down, engine::World& world);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down, engine::World& world);
    void HandleFinger(const SDL_TouchFingerEvent& finger, engine::World& world);
    void RefreshControls(engine::World& world);
    void HandleLookFinger(const SDL_TouchFingerEvent& finger, engine::Vector2 point,
                          engine::World& world);
    void FeedLook(engine::World& world);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    bool blocked_ = false;
    engine::Vector2 pointer_;

    bool mouseHeld_[3] = {false, false, false};
    bool mouseCasts_ = false;  // the held left button started off the interface
    bool keyF_ = false, keySpace_ = false;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool fire1_ = false, fire2_ = false;
    float horizontal_ = 0, vertical_ = 0;
    std::vector<engine::KeyCode> keysHeld_;

    // The look drag: pixels moved since the last frame, and the finger that steers it.
    engine::Vector2 lookDelta_;
    engine::Vector2 lookFed_;
    bool lookFingerDown_ = false;
    SDL_FingerID lookFinger_ = 0;
    engine::Vector2 lookFingerAt_;

    TouchTracker touches_;
    std::vector<engine::Touch> frameTouches_;
};

}  // namespace frontend
