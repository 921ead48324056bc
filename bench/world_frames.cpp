#include "bench/world_frames.h"

#include "bench/alloc_counter.h"
#include "engine/platform/input.h"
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

// Walks forward (the "Vertical" axis at 1) for `period` frames, then back as long, and so on: ten
// strides to settle, then one frame per iteration, reporting allocations per frame.
void StepToAndFro(benchmark::State& state, engine::World& world, int period) {
    int frame = 0;
    const auto stride = [&] {
        world.input().SetAxis("Vertical", (frame / period) % 2 == 0 ? 1.0f : -1.0f);
        world.Step(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 10 * period; ++i) stride();
    const uint64_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        stride();
        ++frames;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

}  // namespace bench
