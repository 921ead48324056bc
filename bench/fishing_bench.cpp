// One headless frame of the fishing range in the middle of a fight: the controller's reel step,
// the rod's load, bend and a 40-point line, the float, its path and the physics step.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"

namespace {

using Reelcraft::Fishing::FishingSystem;

constexpr float kDt = 1.0f / 60.0f;

void BM_FishingRangeFightFrame(benchmark::State& state) {
    engine::World world;
    world.random().Seed(3);
    if (!world.LoadSceneNow("fishing_range")) {
        state.SkipWithError("fishing_range did not load");
        return;
    }
    engine::Object* angler = world.FindByPath("Angler");
    auto* system = angler ? angler->GetComponent<FishingSystem>() : nullptr;
    auto* rod = system ? system->_fishingRod.Get() : nullptr;
    if (!rod) {
        state.SkipWithError("no angler with a rod in fishing_range");
        return;
    }
    rod->_line._resolutionRange = {40, 40};  // the longest line the rod draws

    // Cast, let the float settle on the lake, and hook a carp by hand.
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    world.input().SetButton("Fire1", false);
    world.RunSeconds(3.0f, kDt);
    if (!rod->_fishingFloat) {
        state.SkipWithError("the cast did not land");
        return;
    }
    std::string error;
    auto carp = std::static_pointer_cast<Reelcraft::Fishing::LootData::FishingLootData>(
        world.runtimeContext().LoadAsset(
            "assets/loot/carp.json", typeid(Reelcraft::Fishing::LootData::FishingLootData), error));
    system->_advanced._caughtLoot = true;
    system->_advanced._caughtLootData = carp;
    system->_advanced._lootWeight = 4;
    system->_catchDistance = 0;  // the fight goes on for as long as the benchmark runs
    world.input().SetButton("Fire2", true);
    world.RunSeconds(1.0f, kDt);  // the path is laid out and every buffer has grown

    uint64_t allocations = 0;
    for (auto _ : state) {
        // Keep the line whole: the load is computed every frame but never reaches its cap.
        rod->_lineStatus._currentLineLoad = 0;
        rod->_lineStatus._currentOverLoad = 0;
        const uint64_t before = bench::AllocationCount();
        world.Step(kDt);
        allocations += bench::AllocationCount() - before;
    }
    if (!rod->_fishingFloat || !system->_advanced._caughtLoot)
        state.SkipWithError("the fight ended during the benchmark");
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FishingRangeFightFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
