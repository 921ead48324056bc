/*
 * Offers one named operation that asks the world's platform to quit; it keeps no state.
 */
#include "angler/exit_demo.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace Reelcraft::Example {

void ExitDemo::Exit() {
    world().platform().Quit();
}

void ExitDemo::Describe(engine::TypeBuilder<ExitDemo>& b) {
    b.Operation("Exit", &ExitDemo::Exit);
}

}  // namespace Reelcraft::Example
