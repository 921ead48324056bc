#pragma once
// The windowed player as `reelcraft` loads it: a module opened only when a window is about to
// open, so that a headless run never maps the window, sound and font libraries. The module
// reaches the engine through the executable's own symbols.
#include <string>

namespace app {
struct PlayOptions;
class AutoplayPilot;
}  // namespace app
namespace engine {
class World;
}

namespace frontend {

struct WindowPlayerEntry {
    int (*run)(engine::World& world, const app::PlayOptions& options, app::AutoplayPilot* pilot);
    bool (*canOpen)(std::string& why);
};

}  // namespace frontend

// The one symbol the executable looks up in the module.
extern "C" const frontend::WindowPlayerEntry* ReelcraftWindowPlayer();
