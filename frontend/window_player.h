#pragma once
// The windowed player: an SDL2 window with OpenGL drawing of what the engine holds, mouse,
// keyboard and touch fed to the engine's input, and sound. It owns no game rules.
//
// Hooked into `reelcraft play` through app::PlayFrontEnds::window.
#include <string>

namespace app {
struct PlayOptions;
class AutoplayPilot;
}  // namespace app
namespace engine {
class World;
}

namespace frontend {

// Plays `world` (its start scene already loaded) in a window until the window closes, the game
// quits, the pilot is done, or options.frames frames have run; with options.screenshot it then
// saves the last frame as a PNG. Returns the exit code.
int RunWindowPlayer(engine::World& world, const app::PlayOptions& options,
                    app::AutoplayPilot* pilot);

// A display is set and an OpenGL 3.3 context can be created on it; otherwise false with the
// reason in `why`.
bool CanOpenWindow(std::string& why);

}  // namespace frontend
