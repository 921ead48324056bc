// The story lakeside's AI: baking its navigation mesh as the scene loads, one path query on it,
// and one steady frame of the level with every actor on it (chasers, followers, lookers, flyers,
// the deer, the stag and the drone).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_frames.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/runtime/world.h"
#include "flow/game_manager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

bool LoadStory(engine::World& world) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 1);
    return world.LoadSceneNow("09_StoryMode");
}

void BM_StoryMeshBake(benchmark::State& state) {
    engine::World world;
    if (!LoadStory(world)) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    auto* surface = world.FindObjectOfType<engine::NavigationSurface>();
    if (!surface) {
        state.SkipWithError("09_StoryMode has no NavigationSurface");
        return;
    }
    for (auto _ : state) surface->Bake();
}
BENCHMARK(BM_StoryMeshBake)->Unit(benchmark::kMillisecond);

void BM_StoryPathQuery(benchmark::State& state) {
    engine::World world;
    if (!LoadStory(world)) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    // From the meadow east of the hill, over it, to the woods in the west and back.
    const engine::Vector3 ends[] = {{12, 0, -8}, {-13, 0, 6}, {0, 2, -6}, {12, 0, 8}};
    std::vector<engine::Vector3> corners;
    corners.reserve(256);
    size_t i = 0;
    for (auto _ : state) {
        const bool found = engine::Navigation::CalculatePath(
            world, ends[i % 4], ends[(i + 1) % 4], engine::Navigation::kAllAreas, corners);
        benchmark::DoNotOptimize(found);
        ++i;
    }
}
BENCHMARK(BM_StoryPathQuery)->Unit(benchmark::kMicrosecond);

void BM_StoryActorsFrame(benchmark::State& state) {
    engine::World world;
    if (!LoadStory(world)) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    world.Step(kDt);
    // The level's clock set far out, so the measurement stays inside one level.
    world.FindByPath("GameManager")->GetComponent<gameManager>()->gameTime = 1e9f;
    // Long enough for every actor to have planned, turned and set off at least once.
    world.RunFrames(600, kDt);
    bench::StepWorldFrames(state, world);
}
BENCHMARK(BM_StoryActorsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
