#pragma once
// Plays the window as a person would, from a script: it pushes real SDL mouse and key events
// into the window's event queue (they reach the game through the same path as a person's), and
// waits on what the screen says (a text of the interface that is drawn). Used by the end-to-end
// tests under a virtual display; `reelcraft play --drive FILE`. The script is JSON:
//
//   {"steps": [
//     {"hold": "left", "seconds": 1},                  press at the middle (or "at": [x, y])
//     {"waitFor": "Fish on", "within": 60},            a drawn text containing this
//     {"reel": "right", "on": 0.3, "off": 0.2, "until": "Landed", "within": 90},
//     {"click": "Next", "within": 10},                 the middle of a drawn text equal to this
//     {"key": "Escape"},                               down, and up in the next frame
//     {"wait": 0.5},
//     {"shot": "/tmp/bite.png"}                        the picture of this frame
//   ]}
//
// Points are screen pixels from the bottom-left, as the engine lays the interface out; times
// are game seconds (one 60 Hz step per drawn frame while a script runs).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/math/math.h"

namespace engine {
class World;
}

namespace frontend {

struct ScriptStep {
    enum class Kind { Hold, Reel, WaitFor, Click, Key, Wait, Shot };
    Kind kind = Kind::Wait;
    uint8_t button = SDL_BUTTON_LEFT;
    std::optional<engine::Vector2> at;
    float seconds = 0;
    float on = 0.3f, off = 0.2f;
    float within = 10;
    std::string text;  // waitFor, click, reel's until
    SDL_Keycode key = SDLK_UNKNOWN;
    std::filesystem::path file;
    std::string what;  // the step as written, for messages
};

class EventScript {
public:
    // Null with the reason when the file does not read.
    static std::optional<EventScript> Load(const std::filesystem::path& file, std::string& error);

    // Once per drawn frame, before the window's events are read. `screen` is the drawable size;
    // `scale` the drawable pixels per window unit.
    void BeforeFrame(engine::World& world, engine::Vector2 screen, engine::Vector2 scale,
                     Uint32 windowId);
    // The picture this frame is to be saved as, once; empty when none.
    std::filesystem::path TakeShot();
    bool shotPending() const { return !shot_.empty(); }

    bool finished() const { return step_ >= steps_.size() || !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void Next();
    void Fail(const std::string& why);
    void Mouse(Uint32 type, uint8_t button, engine::Vector2 at);
    void Key(Uint32 type, SDL_Keycode key);

    std::vector<ScriptStep> steps_;
    size_t step_ = 0;
    int64_t frame_ = 0;  // frames into the current step
    bool held_ = false;  // the step's button is down
    engine::Vector2 screen_{1, 1}, scale_{1, 1};
    Uint32 windowId_ = 0;
    std::filesystem::path shot_;
    std::string error_;
};

// The middle of a drawn interface text: containing `text`, or equal to it with `exact`.
std::optional<engine::Vector2> FindDrawnText(engine::World& world, const std::string& text,
                                             bool exact);

}  // namespace frontend
