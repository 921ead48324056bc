#pragma once
// Frame clocks. Scaled time stops while timeScale is 0; unscaled time never does.
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled seconds of the current frame
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    float timeScale = 1;          // process-wide; survives scene loads
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
    double time = 0;          // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;  // real seconds since start
    int64_t frameCount = 0;   // frames started so far
    double physicsAccumulator = 0;

    float Now() const { return static_cast<float>(time); }
    float RealNow() const { return static_cast<float>(unscaledTime); }
};

}  // namespace engine
