#pragma once
// `reelcraft play`: a play session on the player's stored settings. Headless (no window, or
// --headless) it runs a few seconds of frames and reports what it did; the windowed player and
// the autoplay bot plug in through PlayFrontEnds.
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

    bool headless = false;
    bool autoplay = false;
    std::optional<std::string> scene;  // build index 0 when absent
    std::optional<int> levels;         // levels for the autoplay bot to play
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 0;
    std::optional<std::filesystem::path> screenshot;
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
    // True once the pilot has played what it was asked to (say, --levels N).
    virtual bool Finished(const engine::World& world) const = 0;
};

struct PlayFrontEnds {
    // The windowed player: owns the frame loop until the window closes; returns the exit code.
    // `pilot` is null unless --autoplay.
    std::function<int(engine::World& world, const PlayOptions& options, AutoplayPilot* pilot)>
        window;
    // Makes the autoplay bot for a session.
    std::function<std::unique_ptr<AutoplayPilot>(engine::World& world, const PlayOptions& options)>
        autoplay;
};

// Returns the exit code; errors are one line on `err`.
int RunPlay(const PlayOptions& options, const PlayFrontEnds& frontEnds, std::ostream& out,
            std::ostream& err);

}  // namespace app
