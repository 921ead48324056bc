#pragma once
// One windowed play session: owns the frame loop until the window closes, the game quits, the
// autoplay pilot is done, or the requested number of frames has run.
//
// Each drawn frame: SDL events become engine input, the game steps at a fixed 60 Hz (one step per
// drawn frame exactly when a frame count was asked for, so captures are repeatable), the frame is
// drawn, and the window shows it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/event_script.h"
#include "frontend/fixed_step_clock.h"
#include "frontend/frame_renderer.h"
#include "frontend/game_window.h"
#include "frontend/input_feeder.h"
#include "frontend/sdl_audio_output.h"

namespace app {
class AutoplayPilot;
}
namespace engine {
class World;
}

namespace frontend {

struct SessionOptions {
    std::optional<int64_t> frames;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> drive;  // an event script (frontend/event_script.h)
};

class PlaySession {
public:
    PlaySession(engine::World& world, GameWindow& window, SessionOptions options,
                app::AutoplayPilot* pilot);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Empty when the session is ready to run.
    std::string error() const { return scriptError_.empty() ? renderer_.error() : scriptError_; }
    // The exit code: 0, or 1 when the screenshot could not be saved.
    int Run();

private:
    // False once the window was closed.
    bool PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SyncScreenSize();
    void ApplyPlatformRequests();
    bool Done() const;
    // The back buffer as the screenshot file; the exit code.
    int SaveShot() const;
    // The script stopped at a step it could not finish; says which.
    bool ScriptFailed() const;

    engine::World& world_;
    GameWindow& window_;
    SessionOptions options_;
    app::AutoplayPilot* pilot_;
    FrameRenderer renderer_;
    SdlAudioOutput audio_;
    InputFeeder input_;
    FixedStepClock clock_;
    WindowSize drawable_;
    int64_t framesRun_ = 0;
    bool cursorLocked_ = false;
    bool cursorConfined_ = false;
    std::optional<int> sleepTimeout_;  // as last applied
    std::optional<EventScript> script_;
    std::string scriptError_;
};

}  // namespace frontend
