#pragma once
// `reelcraft play`: a play session on the player's stored settings. In a window when one can be
// opened; otherwise the autoplay bot plays a few levels headless. With --headless and without
// --autoplay it runs a few seconds of frames and reports what it did. The windowed player and the
// autoplay bot plug in through PlayFrontEnds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

struct PlayOptions {
    static constexpr double kHeadlessSeconds = 5.0;
    // The level scene, where `--scene` starts the autoplay bot to play levels alone.
    static constexpr const char* kGameplayScene = "08_GamePlay";
    // Levels the autoplay bot plays without --levels.
    static constexpr int kDefaultAutoplayLevels = 3;

    bool headless = false;
    bool autoplay = false;
    // Absent: build index 0, for a person and the bot alike.
    std::optional<std::string> scene;
    std::optional<int> levels;  // levels for the autoplay bot to play
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 0;
    std::optional<std::filesystem::path> screenshot;
    // Windowed: a script of mouse and key events that plays the window (frontend/event_script.h).
    std::optional<std::filesystem::path> drive;
    std::optional<int64_t> frames;  // headless: frames to run instead of kHeadlessSeconds
    std::filesystem::path contentDir = REELCRAFT_CONTENT_DIR;
    float dt = 1.0f / 60.0f;  // headless frame time
};

// Plays in place of a person, one frame at a time.
class AutoplayPilot {
public:
    virtual ~AutoplayPilot() = default;
    // Feeds this frame's input; runs before every frame.
    virtual void BeforeFrame(engine::World& world) = 0;
    // True once the pilot has played what it was asked to (say, --levels N), or has given up.
    virtual bool Finished(const engine::World& world) const = 0;
    // False once the pilot has given up (a level it could not finish): the run exits 1.
    virtual bool Succeeded() const { return true; }
    // The session is over, whether or not the pilot finished: its last chance to report.
    virtual void SessionEnded(const engine::World& world) { (void)world; }
};

struct PlayFrontEnds {
    // The windowed player: owns the frame loop until the window closes; returns the exit code.
    // `pilot` is null unless --autoplay.
    std::function<int(engine::World& world, const PlayOptions& options, AutoplayPilot* pilot)>
        window;
    // Whether the window can open on this machine; the reason in `why` when not. Unset: it can.
    std::function<bool(std::string& why)> canOpenWindow;
    // Makes the autoplay bot for a session.
    std::function<std::unique_ptr<AutoplayPilot>(engine::World& world, const PlayOptions& options)>
        autoplay;
};

// Returns the exit code; errors are one line on `err`.
int RunPlay(const PlayOptions& options, const PlayFrontEnds& frontEnds, std::ostream& out,
            std::ostream& err);

// Headless, no real time passes between frames, so the simulated ad networks answer in game time,
// after their configured latency, as they would beside a person playing at real speed.
void AnswerAdsInGameTime(engine::World& world);

}  // namespace app
