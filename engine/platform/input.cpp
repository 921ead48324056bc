/*
 * Buffers input fed between frames and publishes it once per frame. The setters change only the
 * fed side, the getters read only the published side, and BeginFrame moves one to the other.
 * Buttons, keys and mouse buttons share Switch, which releases its stored edges one per frame,
 * while axes and the pointer simply take the latest value. Touches are replaced when a list was
 * fed and aged otherwise.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <utility>

namespace engine {

// Invariant: held, flipped once per edge still to show, equals fed. Edges beyond one press and
// release are dropped in pairs so a burst of taps cannot queue up frames of presses.
void Input::Switch::Feed(bool level) {
    if (level == fed) return;
    fed = level;
    // Stays within 0 to 2. A third edge would make 3, and dropping a pair leaves 1: two quick taps
    // on a released control count 1, 2, 1, 2, which shows as a single press and release.
    edgesToShow = edgesToShow >= 2 ? 1 : edgesToShow + 1;
}

void Input::Switch::Advance() {
    const bool was = held;
    if (edgesToShow > 0) {
        held = !held;
        --edgesToShow;
    }
    // Compared with the previous frame's level, so down and up last one frame and are never both
    // true.
    down = !was && held;
    up = was && !held;
}

const Input::Switch* Input::FindButton(std::string_view name) const {
    for (const NamedButton& button : buttons_) {
        if (button.name == name) return &button.state;
    }
    return nullptr;
}

// Adds the button on first use. The reference is good only until another button is added, since
// buttons_ may then move its elements.
Input::Switch& Input::ButtonToFeed(std::string_view name) {
    for (NamedButton& button : buttons_) {
        if (button.name == name) return button.state;
    }
    buttons_.push_back(NamedButton{std::string(name), Switch{}});
    return buttons_.back().state;
}

const Input::Switch* Input::FindKey(KeyCode key) const {
    // The range check comes before the array access; SetKey relies on it as well.
    const int index = static_cast<int>(key);
    if (key == KeyCode::None || index < 0 || index >= kKeyCodeCount) return nullptr;
    return &keys_[index];
}

const Input::Switch* Input::FindMouseButton(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return nullptr;
    return &mouseButtons_[button];
}

bool Input::GetButton(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s && s->held;
}

bool Input::GetButtonDown(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s && s->down;
}

bool Input::GetButtonUp(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s && s->up;
}

float Input::GetAxis(std::string_view name) const {
    for (const NamedAxis& axis : axes_) {
        if (axis.name == name) return axis.value;
    }
    return 0.0f;
}

bool Input::GetKey(KeyCode key) const {
    const Switch* s = FindKey(key);
    return s && s->held;
}

bool Input::GetKeyDown(KeyCode key) const {
    const Switch* s = FindKey(key);
    return s && s->down;
}

bool Input::GetKeyUp(KeyCode key) const {
    const Switch* s = FindKey(key);
    return s && s->up;
}

bool Input::GetMouseButton(int button) const {
    const Switch* s = FindMouseButton(button);
    return s && s->held;
}

bool Input::GetMouseButtonDown(int button) const {
    const Switch* s = FindMouseButton(button);
    return s && s->down;
}

bool Input::GetMouseButtonUp(int button) const {
    const Switch* s = FindMouseButton(button);
    return s && s->up;
}

// The reference holds only until the next BeginFrame, which swaps or edits touches_.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return noTouch_;
    return touches_[index];
}

void Input::SetButton(std::string_view name, bool held) {
    ButtonToFeed(name).Feed(held);
}

void Input::TapButton(std::string_view name) {
    Switch& s = ButtonToFeed(name);
    // If the control is already held, this first call changes nothing and the second releases it.
    s.Feed(true);
    s.Feed(false);
}

void Input::SetAxis(std::string_view name, float value) {
    for (NamedAxis& axis : axes_) {
        if (axis.name == name) {
            axis.fed = value;
            return;
        }
    }
    // The published value starts at 0, so a new axis still waits for BeginFrame.
    axes_.push_back(NamedAxis{std::string(name), value, 0.0f});
}

void Input::SetKey(KeyCode key, bool held) {
    if (FindKey(key)) keys_[static_cast<int>(key)].Feed(held);
}

void Input::TapKey(KeyCode key) {
    SetKey(key, true);
    SetKey(key, false);
}

void Input::SetMouseButton(int button, bool held) {
    if (FindMouseButton(button)) mouseButtons_[button].Feed(held);
}

void Input::SetPointer(Vector2 position) {
    fedPointer_ = position;
}

void Input::SetTouches(std::vector<Touch> touches) {
    fedTouches_ = std::move(touches);
    // A separate flag, because an empty list is a valid feed meaning that no finger is down.
    touchesFed_ = true;
}

void Input::BeginFrame() {
    for (NamedButton& button : buttons_) button.state.Advance();
    for (Switch& key : keys_) key.Advance();
    for (Switch& mouseButton : mouseButtons_) mouseButton.Advance();
    for (NamedAxis& axis : axes_) axis.value = axis.fed;
    pointer_ = fedPointer_;

    if (touchesFed_) {
        // Swapping and then clearing keeps both buffers' capacity for later frames.
        touches_.swap(fedTouches_);
        fedTouches_.clear();
        touchesFed_ = false;
    } else {
        // Ended touches go first; otherwise the loop below would turn them into Stationary ones
        // and they would never leave.
        std::erase_if(touches_, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : touches_) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vector2{0.0f, 0.0f};
        }
    }
}

}  // namespace engine
