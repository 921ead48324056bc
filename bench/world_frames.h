#pragma once
// Steps a world once per benchmark iteration and reports the heap allocations per frame and,
// when `items` is given, the time per item (component, routine, animator...).
#include <benchmark/benchmark.h>

namespace engine {
class World;
}

namespace bench {
void StepWorldFrames(benchmark::State& state, engine::World& world, int items = 0);
// Steps a level with the player walking forward and back, `period` frames each way.
void StepToAndFro(benchmark::State& state, engine::World& world, int period);
}  // namespace bench
