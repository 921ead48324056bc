#pragma once
// A touch control: while a pointer or touch that pressed it stays down, the named input button
// (controlName, e.g. "Fire1") is held, and so is its key when it names one (key, spelled as a
// scenario's key step spells it, e.g. "Space"), so game code reads it like a key. Several
// touches may hold several of these at once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/platform/key_code.h"

namespace engine {

class OnScreenButton final : public Component {
public:
    static void Describe(TypeBuilder<OnScreenButton>& b);

    std::string controlName;
    std::string key;  // empty: no key

    void OnCreate() override;

    bool isHeld() const { return held_; }
    // KeyCode::None when the control holds no key.
    KeyCode keyCode() const { return keyCode_; }

private:
    friend class PointerRouter;
    bool held_ = false;
    KeyCode keyCode_ = KeyCode::None;
};

}  // namespace engine
