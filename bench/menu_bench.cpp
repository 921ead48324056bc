// Loading and starting each of the twelve game scenes headless (the file read, every object
// created, the first frame's starts), in a world that has loaded the scene before, as a player
// moving through the menus does; and a steady frame of the menu scenes, which should allocate
// nothing. Scenes listed but not built yet are left out until their file exists.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/world_frames.h"
#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"

namespace {

constexpr int kGameScenes = 12;

std::vector<std::string> BuiltGameScenes() {
    const std::filesystem::path content = REELCRAFT_CONTENT_DIR;
    std::ifstream in(content / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> scenes;
    if (!build.is_object()) return scenes;
    const nlohmann::json listed = build.value("scenes", nlohmann::json::array());
    for (int i = 0; i < kGameScenes && i < static_cast<int>(listed.size()); ++i) {
        const std::string scene = listed[i].get<std::string>();
        if (std::filesystem::exists(content / "scenes" / (scene + ".json")))
            scenes.push_back(scene);
    }
    return scenes;
}

void LoadAndStart(benchmark::State& state, const std::string& scene) {
    engine::World world;
    // The first scene would leave for the menu; the stored demo flag keeps it where it is.
    world.settings().SetInt("Demo", 2);
    if (!world.LoadSceneNow(scene)) {
        state.SkipWithError((scene + " did not load").c_str());
        return;
    }
    world.Step();
    for (auto _ : state) {
        world.LoadSceneNow(scene);
        world.Step();
    }
}

void MenuFrame(benchmark::State& state, const std::string& scene) {
    engine::World world;
    // Ad outcomes inside the frame: a worker thread's own allocations would count here too.
    engine::AdsConfig ads;
    ads.synchronousWorker = true;
    engine::AdsService::Of(world).Configure(ads);
    world.settings().SetInt("Demo", 2);
    world.settings().SetInt("SceneNumber", 1);
    if (!world.LoadSceneNow(scene)) {
        state.SkipWithError((scene + " did not load").c_str());
        return;
    }
    // Past the first second: the starts, the typing's set-up and the app-open ad's arrival. The
    // splash types on until 3.3 s; the one-time panels end at 10 s.
    world.RunFrames(60);
    bench::StepWorldFrames(state, world);
}

const bool registered = [] {
    for (const std::string& scene : BuiltGameScenes())
        benchmark::RegisterBenchmark(("BM_LoadAndStartScene/" + scene).c_str(), LoadAndStart, scene)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    for (const char* scene : {"01_Splash", "02_MainMenu", "ModeSelection", "EnvSelection",
                              "HowToPlay", "LevelSelection"})
        benchmark::RegisterBenchmark((std::string("BM_MenuFrame/") + scene).c_str(), MenuFrame,
                                     std::string(scene))
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
