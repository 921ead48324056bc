// Loading the gameplay scene 08_GamePlay: reading the file and its templates, creating every
// object and component, resolving references and waking the scene. Cold is a fresh world (no
// assets cached yet); warm is the reload a retry does in a world that has loaded it before.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/world.h"

namespace {

constexpr const char* kScene = "08_GamePlay";

std::unique_ptr<engine::World> MakeWorld() {
    auto world = std::make_unique<engine::World>();
    engine::BuildList list = world->buildList();
    if (list.IndexOf(kScene) < 0) {
        list.scenes.emplace_back(kScene);
        world->SetBuildList(list);
    }
    return world;
}

void BM_LoadGameplaySceneCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = MakeWorld();
        state.ResumeTiming();
        if (!world->LoadSceneNow(kScene)) {
            state.SkipWithError("08_GamePlay did not load");
            return;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplaySceneCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadGameplaySceneWarm(benchmark::State& state) {
    auto world = MakeWorld();
    if (!world->LoadSceneNow(kScene)) {
        state.SkipWithError("08_GamePlay did not load");
        return;
    }
    for (auto _ : state) {
        if (!world->LoadSceneNow(kScene)) {
            state.SkipWithError("08_GamePlay did not reload");
            return;
        }
    }
}
BENCHMARK(BM_LoadGameplaySceneWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
