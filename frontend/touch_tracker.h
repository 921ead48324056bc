#pragma once
// Fingers on the screen between game frames. SDL reports finger events as they happen; the
// engine wants one list of touches per frame with a phase each. A finger that goes down and up
// between two frames still shows as Began in one frame and Ended in the next.
#include <cstdint>
#include <vector>

#include "engine/platform/input.h"
#include "engine/math/math.h"

namespace frontend {

class TouchTracker {
public:
    // SDL finger ids are device-wide numbers; the engine gets small ones, the lowest free first.
    void Down(int64_t finger, engine::Vector2 position);
    // A touch the engine knows by a fixed id (the window's left button).
    void Down(int64_t finger, engine::Vector2 position, int engineId);
    void Move(int64_t finger, engine::Vector2 position);
    void Up(int64_t finger, engine::Vector2 position);
    // Every finger ends as Canceled (the window lost focus, a full-screen ad took over).
    void CancelAll();

    // The touches of the next frame, or false when nothing changed since the last frame (the
    // engine then carries the touches on by itself).
    bool NextFrame(std::vector<engine::Touch>& touches);

    bool empty() const { return fingers_.empty(); }
    // The oldest finger still down, for the pointer position.
    const engine::Vector2* primary() const;

private:
    struct Finger {
        int64_t sdlId = 0;
        int engineId = 0;
        engine::Vector2 position;
        engine::Vector2 reported;  // position in the last frame fed
        bool began = true;
        bool ended = false;
        bool canceled = false;
        bool showEndNext = false;  // began and lifted between the same two frames
    };

    Finger* Find(int64_t finger);
    int FreeEngineId() const;

    std::vector<Finger> fingers_;
    bool changed_ = false;
};

}  // namespace frontend
