#pragma once
// The game steps at a fixed 60 Hz whatever the display does: real time accumulates, and each
// drawn frame runs the whole steps that fit. After a stall (a breakpoint, a dragged window) it
// runs at most a few and drops the rest, so the game slows down instead of spiralling.
namespace frontend {

class FixedStepClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    // Steps to run for `realSeconds` of wall time since the last call.
    int Advance(double realSeconds);

private:
    double accumulated_ = 0;
};

}  // namespace frontend
