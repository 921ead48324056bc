#pragma once
// Turns this frame's mouse button 0 and touches into presses, drags and clicks on the interface.
// Each pointer keeps what it pressed until it is released: a button clicks when the release
// lands on it again, a slider follows the drag anywhere, an on-screen button stays held, an
// on-screen stick follows the drag.
#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/platform/key_code.h"

namespace engine {

class Object;
class OnScreenButton;
class OnScreenStick;
class Selectable;
class UiService;

class PointerRouter {
public:
    static constexpr int kMouse = -1;
    static constexpr int kScripted = -2;  // presses made by code (tests, scenarios)
    // The finger id a window gives its left mouse button when it also reports it as a touch;
    // the router then takes the touch and leaves the mouse button to the game.
    static constexpr int kClickTouch = 64;

    explicit PointerRouter(UiService& ui) : ui_(&ui) {}

    void Route();
    // A press and release at once at a screen point. True when a widget reacted.
    bool Press(Vector2 screenPoint);
    // A click on the widget that takes presses on `object`, refused with a reason when a
    // person could not click it now.
    bool ClickObject(Object& object, std::string& whyNot);

private:
    struct Pointer {
        int id = 0;
        bool active = false;
        bool seen = false;
        Vector2 position;
        Ref<Selectable> pressed;
        Ref<OnScreenButton> holding;
        Ref<OnScreenStick> stick;
    };
    struct FedControl {
        std::string name;
        bool held = false;
        bool wanted = false;
    };

    UiService* ui_;
    // Ten fingers, the mouse and a scripted press.
    std::array<Pointer, 12> pointers_{};
    std::vector<FedControl> fed_;
    // Keys held for on-screen controls that name one, by key code.
    std::array<bool, kKeyCodeCount> keysWanted_{};
    std::array<bool, kKeyCodeCount> keysHeld_{};
    // What the mouse was over at the last full route, and where it was. A frame without a
    // pointer event and with the mouse where it was routes nothing.
    Ref<Selectable> hovered_;
    Vector2 hoverPoint_;
    bool dirty_ = true;  // a scripted press since, or never routed

    bool Idle() const;
    Pointer* Find(int id);
    bool Down(int id, Vector2 point);
    void Drag(int id, Vector2 point);
    bool Up(int id, Vector2 point);
    void Cancel(int id);
    void RefreshStates();
    void FeedControls();
    void FeedSticks();
    void FeedKeys();
};

}  // namespace engine
