/*
 * Opens the window in steps that depend on each other: a display check, the SDL video subsystem,
 * the context attributes, the window, the context and finally a version check. Each step that
 * fails writes its reason into the caller's string and gives back null, and the half-built
 * GameWindow tears down what it already holds. The size getters ask SDL afresh on each call, so
 * they follow a resize.
 */
#include "frontend/game_window.h"

#include <cstdlib>

#include <epoxy/gl.h>

#include "frontend/gl_profile.h"

namespace frontend {
namespace {

// SDL applies these attributes when it creates the window and its context, so they have to be set
// before both.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kUseGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kUseGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// A variable that is unset and one set to an empty string both give false.
bool NonEmpty(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// On a Linux desktop SDL would otherwise go looking for a console display on a headless machine.
// An empty variable (`DISPLAY= make play`) names no display either.
bool DisplayIsSet(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL_VIDEODRIVER counts as well, since a driver named there may need no display server.
    if (!NonEmpty("DISPLAY") && !NonEmpty("WAYLAND_DISPLAY") && !NonEmpty("SDL_VIDEODRIVER")) {
        why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    (void)why;
    return true;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const char* title, int width, int height, bool hidden,
                                             std::string& error) {
    if (!DisplayIsSet(error)) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<GameWindow> w(new GameWindow());
    if (!w->video_.ok()) {
        error = "no display: " + w->video_.error();
        return nullptr;
    }
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags));
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_.reset(SDL_GL_CreateContext(w->window_.get()));
    if (!w->context_) {
        error = std::string("no OpenGL ") + (kUseGles ? "ES 3.0" : "3.3") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    // SDL_GL_CreateContext has made the context current, which epoxy needs to read its version.
    // The number is ten times the major version plus the minor one, so 3.3 arrives as 33.
    const int version = epoxy_gl_version();
    if (version < (kUseGles ? 30 : 33)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                " is too old (3.3 needed)";
        return nullptr;
    }
    // A refused swap interval is no error; it only leaves vsync() false.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

WindowSize GameWindow::windowSize() const {
    WindowSize s;
    SDL_GetWindowSize(window_.get(), &s.width, &s.height);
    return s;
}

WindowSize GameWindow::drawableSize() const {
    WindowSize s;
    SDL_GL_GetDrawableSize(window_.get(), &s.width, &s.height);
    return s;
}

// The hidden window lives only until the comparison is done.
bool CanOpenGameWindow(std::string& why) {
    return GameWindow::Open("Reelcraft", 16, 16, true, why) != nullptr;
}

}  // namespace frontend
