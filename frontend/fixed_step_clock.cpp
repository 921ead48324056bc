#include "frontend/fixed_step_clock.h"

#include <algorithm>

namespace frontend {

int FixedStepClock::Advance(double realSeconds) {
    accumulated_ += std::clamp(realSeconds, 0.0, kStep * kMaxStepsPerFrame * 2);
    int steps = 0;
    while (accumulated_ >= kStep && steps < kMaxStepsPerFrame) {
        accumulated_ -= kStep;
        ++steps;
    }
    // What did not fit is dropped, keeping only part of one step so the pace stays smooth.
    if (steps == kMaxStepsPerFrame) accumulated_ = std::min(accumulated_, kStep * 0.5);
    return steps;
}

}  // namespace frontend
