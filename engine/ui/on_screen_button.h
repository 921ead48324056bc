#pragma once
// A touch control: while a pointer or touch that pressed it stays down, the named input button
// (controlName, e.g. "Fire1") is held, so game code reads it like a key. Several touches may hold
// several of these at once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {

class OnScreenButton final : public Component {
public:
    static void Describe(TypeBuilder<OnScreenButton>& b);

    std::string controlName;

    void OnCreate() override;

    bool isHeld() const { return held_; }

private:
    friend class PointerRouter;
    bool held_ = false;
};

}  // namespace engine
