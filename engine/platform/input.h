#pragma once
// What the player is pressing, as game code sees it during one frame. The front end, the autoplay
// bot, scenarios and tests feed it between frames; BeginFrame makes the fed state this frame's
// state, so every query gives the same answer for the whole frame.
//
// A press shows as "down" in exactly one frame and "held" in every frame until the release, which
// shows as "up" in one frame. A press and release fed between the same two frames still show: down
// (and held) in one frame, up in the next. At most one such extra press is kept per control.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/platform/key_code.h"

namespace engine {

// The game's named controls: the front end maps mouse, keyboard and touch onto them, and scripted
// input (scenarios) may use only these.
inline constexpr std::array<std::string_view, 2> kControlButtons = {"Fire1", "Fire2"};
inline constexpr std::array<std::string_view, 2> kControlAxes = {"Horizontal", "Vertical"};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class CursorLock { None, Confined, Locked };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseButtonCount = 5;

    // ---- queries (this frame's state; unknown names and keys read false / 0) ----
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 pointerPosition() const { return pointer_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range gives a touch with fingerId -1 in phase Canceled.
    const Touch& GetTouch(int index) const;

    // ---- feeding (between frames; takes effect at the next BeginFrame) ----
    void SetButton(std::string_view name, bool held);
    void TapButton(std::string_view name);  // press and release: down for one frame, then up
    void SetAxis(std::string_view name, float value);
    void SetKey(KeyCode key, bool held);
    void TapKey(KeyCode key);
    void SetMouseButton(int button, bool held);
    void SetPointer(Vector2 position);
    // The touches of the next frame. If none are fed before a frame, the last ones carry on: Began
    // and Moved become Stationary (no delta) and Ended or Canceled touches go away.
    void SetTouches(std::vector<Touch> touches);

    // Called by the engine at the start of every frame.
    void BeginFrame();

    // Applies at once; the front end reads it to grab or free the system cursor.
    CursorLock cursorLock = CursorLock::None;

private:
    // A button-like control: the level last fed, and the edges still to show one per frame.
    struct Switch {
        bool fed = false;
        bool held = false;
        bool down = false;
        bool up = false;
        uint8_t edgesToShow = 0;

        void Feed(bool level);
        void Advance();
    };
    struct NamedButton {
        std::string name;
        Switch state;
    };
    struct NamedAxis {
        std::string name;
        float fed = 0.0f;
        float value = 0.0f;
    };

    const Switch* FindButton(std::string_view name) const;
    Switch& ButtonToFeed(std::string_view name);
    const Switch* FindKey(KeyCode key) const;
    const Switch* FindMouseButton(int button) const;

    std::vector<NamedButton> buttons_;
    std::vector<NamedAxis> axes_;
    std::array<Switch, kKeyCodeCount> keys_{};
    std::array<Switch, kMouseButtonCount> mouseButtons_{};
    Vector2 fedPointer_{0.0f, 0.0f};
    Vector2 pointer_{0.0f, 0.0f};
    std::vector<Touch> fedTouches_;
    bool touchesFed_ = false;
    std::vector<Touch> touches_;
    Touch noTouch_{-1, {0.0f, 0.0f}, {0.0f, 0.0f}, TouchPhase::Canceled};
};

}  // namespace engine
