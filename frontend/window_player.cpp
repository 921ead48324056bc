/*
 * Opens the game window, builds a play session on it and runs that to get the exit code. Failure
 * to open the window or to set up drawing is printed to stderr and returns 1.
 */
#include "frontend/window_player.h"

#include <iostream>

#include "app/play_command.h"
#include "frontend/game_window.h"
#include "frontend/play_session.h"

namespace frontend {

int RunWindowPlayer(engine::World& world, const app::PlayOptions& options,
                    app::AutoplayPilot* pilot) {
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open("Reelcraft", GameWindow::kDefaultWidth,
                                                          GameWindow::kDefaultHeight, false, error);
    if (!window) {
        std::cerr << "reelcraft play: " << error << " (try --headless)\n";
        return 1;
    }
    // Declared after the window, so it is destroyed first and never outlives what it draws to.
    PlaySession session(world, *window, {options.frames, options.screenshot, options.drive}, pilot);
    if (const std::string why = session.error(); !why.empty()) {
        std::cerr << "reelcraft play: cannot draw: " << why << '\n';
        return 1;
    }
    return session.Run();
}

bool CanOpenWindow(std::string& why) {
    return CanOpenGameWindow(why);
}

}  // namespace frontend
