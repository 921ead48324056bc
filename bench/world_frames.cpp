#include "bench/world_frames.h"

#include "bench/alloc_counter.h"
#include "engine/runtime/world.h"

namespace bench {

void StepWorldFrames(benchmark::State& state, engine::World& world, int items) {
    const uint64_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    if (items > 0) {
        state.counters["ns_per_item"] =
            benchmark::Counter(static_cast<double>(frames * items),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

}  // namespace bench
