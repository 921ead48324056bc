// A steady headless frame of the rod store 03_RodSelection: the store camera gliding towards the
// rod in view, the three characteristic bars filling, the starter rod's price text rewritten
// ("Free") and the interface, with the sound manager the scene carries.
#include <benchmark/benchmark.h>

#include "bench/world_frames.h"
#include "engine/runtime/world.h"
#include "store/wolf_selection.h"

namespace {

void BM_RodStoreFrame(benchmark::State& state) {
    engine::World world;
    if (!world.LoadSceneNow("03_RodSelection") || !WolfSelection::instance.Get()) {
        state.SkipWithError("03_RodSelection did not load");
        return;
    }
    // Past the arrival and its 4 s ads overlay; the camera and the bars keep easing in.
    world.RunFrames(300);
    bench::StepWorldFrames(state, world);
}
BENCHMARK(BM_RodStoreFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
