#pragma once
// The game's window with its GL context: resizable, high-DPI aware, vsync when the driver has
// it. The engine's screen size is the drawable size in pixels, which differs from the window
// size on high-DPI displays.
#include <memory>
#include <string>

#include "frontend/sdl_handles.h"
#include "frontend/sdl_subsystem.h"

namespace frontend {

struct WindowSize {
    int width = 0;
    int height = 0;
};

class GameWindow {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Null, with the reason, when no window or no suitable GL context can be made.
    static std::unique_ptr<GameWindow> Open(const char* title, int width, int height, bool hidden,
                                            std::string& error);

    WindowSize windowSize() const;
    WindowSize drawableSize() const;
    bool vsync() const { return vsync_; }
    void Swap() { SDL_GL_SwapWindow(window_.get()); }
    SDL_Window* sdl() const { return window_.get(); }

private:
    GameWindow() : video_(SDL_INIT_VIDEO) {}

    // Declared in teardown order: the context goes before its window, the window before video.
    SdlSubsystem video_;
    SdlWindowPtr window_;
    SdlGlContextPtr context_;
    bool vsync_ = false;
};

// A display is set, and a window with an OpenGL 3.3 context opens on it.
bool CanOpenGameWindow(std::string& why);

}  // namespace frontend
