// Steady headless frames of the story level's six boars patrolling the woods while the angler
// walks to and fro on the hill (every boar far), against the same level with the boars' chasers
// switched off, so the cost of their path checks shows on its own; and the level's mesh bake.
#include <benchmark/benchmark.h>

#include <string>

#include "ai/follow_player.h"
#include "bench/alloc_counter.h"
#include "engine/core/object.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBoars = 6;

void StepToAndFro(benchmark::State& state, engine::World& world, int period) {
    int frame = 0;
    const auto stride = [&] {
        world.input().SetAxis("Vertical", (frame / period) % 2 == 0 ? 1.0f : -1.0f);
        world.Step(kDt);
        ++frame;
    };
    for (int i = 0; i < 10 * period; ++i) stride();
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        stride();
        ++frames;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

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
    StepToAndFro(state, world, 60);
}
BENCHMARK(BM_StoryBoarsFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The story level's navigation mesh built again from its colliders, as its load builds it.
void BM_StoryNavigationBake(benchmark::State& state) {
    engine::World world;
    if (!world.LoadSceneNow("09_StoryMode")) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    engine::Object* holder = world.FindByPath("Navigation");
    auto* surface = holder ? holder->GetComponent<engine::NavigationSurface>() : nullptr;
    if (!surface) {
        state.SkipWithError("no navigation surface");
        return;
    }
    for (auto _ : state) surface->Bake();
}
BENCHMARK(BM_StoryNavigationBake)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
