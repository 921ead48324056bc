/*
 * Ties a window, input, sound and a renderer to one engine world and runs the frame loop. The
 * constructor hooks the sound output and the URL handler into the world. Each pass of Run lets the
 * script act, pumps SDL events, steps the world, applies what the game asked of the platform, then
 * draws and swaps. SyncScreenSize keeps drawable_ current, and drawing, script scaling and
 * screenshots all read it.
 */
#include "frontend/play_session.h"

#include <iostream>

#include "app/play_command.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/runtime/world.h"
#include "frontend/screenshot.h"

namespace frontend {

PlaySession::PlaySession(engine::World& world, GameWindow& window, SessionOptions options,
                         app::AutoplayPilot* pilot)
    : world_(world),
      window_(window),
      options_(std::move(options)),
      pilot_(pilot),
      renderer_(world.contentDir()),
      audio_(world.contentDir()) {
    if (!renderer_.hasFont())
        std::cerr << "reelcraft play: no font at " << renderer_.fontFile().string()
                  << "; texts are not drawn\n";
    if (!audio_.ok()) {
        std::cerr << "reelcraft play: no sound device; playing without sound\n";
        engine::LogInfo("sound: " + audio_.error());
    }
    audio_.Prepare(world_);
    engine::AudioService::Of(world_).SetOutput(&audio_);
    // A capture or a bot run must not open browsers.
    const bool person = !options_.frames && !pilot_;
    // A handler that is already set is kept. The lambda captures nothing, so it stays valid in the
    // world after this session ends.
    if (person && !world_.platform().onOpenUrl)
        world_.platform().onOpenUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    // Window events report changes, so the starting size has to be read here.
    SyncScreenSize();
    if (options_.drive) script_ = EventScript::Load(*options_.drive, scriptError_);
}

PlaySession::~PlaySession() {
    // The service holds the address of audio_, which dies with this session, so it is taken back
    // first. The world must therefore outlive the session.
    engine::AudioService::Of(world_).SetOutput(nullptr);
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

void PlaySession::SyncScreenSize() {
    // The two sizes differ on high-DPI screens: SDL reports the mouse in window units while
    // drawing happens in pixels. The input feeder gets both; the game is told the pixel size.
    const WindowSize windowSize = window_.windowSize();
    drawable_ = window_.drawableSize();
    input_.SetScreen(windowSize.width, windowSize.height, drawable_.width, drawable_.height);
    world_.platform().screenWidth = drawable_.width;
    world_.platform().screenHeight = drawable_.height;
}

void PlaySession::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            SyncScreenSize();
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has focus never reach us.
            input_.ReleaseAll(world_);
            return;
        default:
            return;
    }
}

bool PlaySession::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // Events still in the queue are left unread, as the loop in Run ends at once.
                return false;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                continue;
            case SDL_APP_WILLENTERBACKGROUND:
                input_.ReleaseAll(world_);
                world_.SetAppPaused(true);
                continue;
            case SDL_APP_DIDENTERFOREGROUND:
                world_.SetAppPaused(false);
                continue;
            default:
                break;
        }
        // A full-screen ad takes every press; the game sees none of them.
        const bool adUp = renderer_.ads().Showing(world_);
        // Asked again for each event, because an earlier press in the same batch may have changed
        // whether an ad is showing.
        input_.SetBlocked(adUp, world_);
        engine::Vector2 press;
        if (adUp && input_.PressPoint(e, press)) {
            renderer_.ads().Press(world_, press);
            continue;
        }
        input_.Handle(e, world_);
    }
    return true;
}

void PlaySession::ApplyPlatformRequests() {
    // SDL is called just when a wish differs from what was last applied, not once per frame.
    const engine::CursorLock lock = world_.input().cursorLock;
    const bool locked = lock == engine::CursorLock::Locked;
    const bool confined = lock == engine::CursorLock::Confined;
    if (locked != cursorLocked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (confined != cursorConfined_)
        SDL_SetWindowGrab(window_.sdl(), confined ? SDL_TRUE : SDL_FALSE);
    cursorLocked_ = locked;
    cursorConfined_ = confined;

    const int sleepTimeout = world_.platform().sleepTimeout;
    // sleepTimeout_ starts empty, which equals no value, so the first pass always applies the
    // game's setting.
    if (sleepTimeout != sleepTimeout_) {
        if (sleepTimeout == engine::Platform::kNeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
        sleepTimeout_ = sleepTimeout;
    }
}

bool PlaySession::Done() const {
    if (world_.platform().quitRequested()) return true;
    if (pilot_ && pilot_->Finished(world_)) return true;
    // A finished script still waits for its pending screenshot, which Run takes after drawing.
    if (script_ && script_->finished() && !script_->shotPending()) return true;
    return options_.frames && framesRun_ >= *options_.frames;
}

int PlaySession::Run() {
    // A script or a frame count steps once per drawn frame, so what it sees is repeatable.
    const bool counted = options_.frames.has_value() || script_.has_value();
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    bool drawnOnce = false;
    while (true) {
        if (script_) {
            const WindowSize size = window_.windowSize();
            const engine::Vector2 screen{static_cast<float>(drawable_.width),
                                         static_cast<float>(drawable_.height)};
            // Pixels per window unit: a 2560-pixel drawable in a 1280-wide window gives 2. A
            // zero-sized window falls back to 1 instead of dividing by zero.
            const engine::Vector2 scale{size.width > 0 ? screen.x / size.width : 1.0f,
                                        size.height > 0 ? screen.y / size.height : 1.0f};
            // Runs ahead of PumpEvents, so an SDL event queued here is handled in the same pass.
            script_->BeforeFrame(world_, screen, scale, SDL_GetWindowID(window_.sdl()));
        }
        if (!PumpEvents()) break;
        // At least one frame is drawn even if the session is done from the start. With a frame
        // count of 0 the first pass takes no steps but still draws a picture.
        if (drawnOnce && Done()) break;
        // An ad may have come up without any event arriving: let go of what was held.
        input_.SetBlocked(renderer_.ads().Showing(world_), world_);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / ticks;
        last = now;
        // In real time the clock turns elapsed time into steps. A counted run ignores elapsed time
        // and takes one step per pass until the frame count is reached, then none.
        const int steps = !counted ? clock_.Advance(elapsed)
                          : options_.frames && framesRun_ >= *options_.frames ? 0
                                                                              : 1;
        // Done is checked before each step, so a quit or a finished pilot stops a batch of several
        // steps partway.
        for (int i = 0; i < steps && !Done(); ++i) {
            input_.FeedFrame(world_);
            if (pilot_) pilot_->BeforeFrame(world_);
            world_.Step(static_cast<float>(FixedStepClock::kStep));
            ++framesRun_;
        }
        // Comes after the steps, so a cursor or sleep change made by the game takes effect in this
        // pass.
        ApplyPlatformRequests();
        renderer_.Draw(world_, drawable_.width, drawable_.height);
        drawnOnce = true;
        if (script_) {
            // Screenshots are read before Swap, because the back buffer's contents are undefined
            // after it.
            if (const std::filesystem::path shot = script_->TakeShot(); !shot.empty()) {
                std::string why;
                if (!SaveScreenshot(shot, drawable_.width, drawable_.height, why))
                    std::cerr << "reelcraft play: screenshot not saved: " << why << '\n';
            }
        }
        if (options_.screenshot && Done()) {
            const int shot = SaveShot();
            return ScriptFailed() ? 1 : shot;
        }
        window_.Swap();
        // Without vsync a fast machine would spin: rest until the next step is due.
        if (!window_.vsync() && !counted) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
            const double rest = FixedStepClock::kStep - spent;
            // The delay is cut to whole milliseconds, so it asks for no more than the time left:
            // 11.7 ms of rest becomes 11.
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
    }
    // Reached through the two breaks above. The last Swap left the back buffer undefined, so a
    // screenshot needs a new draw first.
    if (!options_.screenshot) return ScriptFailed() ? 1 : 0;
    // Closed before the last frame: save what the window shows now.
    renderer_.Draw(world_, drawable_.width, drawable_.height);
    const int shot = SaveShot();
    return ScriptFailed() ? 1 : shot;
}

// Prints its message on each call, so Run calls it once on each way out.
bool PlaySession::ScriptFailed() const {
    if (!script_ || script_->error().empty()) return false;
    std::cerr << "reelcraft play: --drive " << options_.drive->string() << ": " << script_->error()
              << '\n';
    return true;
}

// Dereferences options_.screenshot, so callers must first check that one was asked for.
int PlaySession::SaveShot() const {
    std::string why;
    if (SaveScreenshot(*options_.screenshot, drawable_.width, drawable_.height, why)) return 0;
    std::cerr << "reelcraft play: screenshot not saved: " << why << '\n';
    return 1;
}

}  // namespace frontend
