// Steady headless frames of the story level's six boars patrolling the woods while the angler
// walks to and fro on the hill (every boar far), against the same level with the boars' chasers
// switched off, so the cost of their path checks shows on its own; and the level's mesh bake.
#include <benchmark/benchmark.h>

#include <string>

#include "ai/follow_player.h"
#include "bench/world_frames.h"
#include "engine/core/object.h"
#include "engine/runtime/world.h"

namespace {

constexpr int kBoars = 6;

// state.range(0): 1 with the boars' chasers, 0 with them disabled.
void BM_StoryBoarsFrame(benchmark::State& state) {
    engine::World world;
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 1);
    if (!world.LoadSceneNow("09_StoryMode")) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    for (int n = 1; n <= kBoars; ++n) {
        engine::Object* boar = world.FindByPath("Woods/Boar" + std::to_string(n));
        if (!boar) {
            state.SkipWithError("a boar is missing");
            return;
        }
        if (state.range(0) == 0) boar->GetComponent<FollowPlayer>()->SetEnabled(false);
    }
    bench::StepToAndFro(state, world, 60);
}
BENCHMARK(BM_StoryBoarsFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
