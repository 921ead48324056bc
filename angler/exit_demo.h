#pragma once
// Quits the application; bound to a Quit button.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Example {

class ExitDemo : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ExitDemo>& b);

    void Exit();
};

}  // namespace Reelcraft::Example
