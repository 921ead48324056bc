#pragma once
// Pointer moments on world objects. A press (mouse button 0 or a touch) that does not land on
// the interface goes to the object whose collider the main camera's ray through it hits first:
// its components get OnPointerDown, then OnPointerDrag each frame while it is held, and
// OnPointerUp at the release, wherever the pointer is by then. Runs right after the interface's
// own routing in frame step 1, from the engine's input, so tests and scenarios drive it too.
#include <array>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class UiService;

class WorldPointer {
public:
    static constexpr int kMouse = -1;

    explicit WorldPointer(UiService& ui) : ui_(&ui) {}

    void Route();

    // The object that took the press of `pointerId`, or null.
    Object* Pressed(int pointerId) const;

private:
    struct Press {
        int id = 0;
        bool active = false;
        bool seen = false;
        Ref<Object> target;
    };

    UiService* ui_;
    std::array<Press, 11> presses_{};  // ten fingers and the mouse

    Press* Find(int id);
    const Press* Find(int id) const;
    void Down(int id, Vector2 screenPoint);
    void Drag(int id);
    void Up(int id);
    // The collider's object under the point, unless the interface is there first.
    Object* Hit(Vector2 screenPoint) const;
};

}  // namespace engine
