// The headless autoplay bot playing one whole level of 08_GamePlay from a fresh store, from the
// scene load to the complete dialog: how many seconds of game time it plays per second of wall
// time on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/autoplay_pilot.h"
#include "app/play_command.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kScene = app::PlayOptions::kGameplayScene;
// Far beyond any level the bot finishes; reaching it means the level was not won.
constexpr int kFrameLimit = 60 * 60 * 10;

void BM_AutoplayWholeLevel(benchmark::State& state) {
    double gameSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::BuildList list = world->buildList();
        if (list.IndexOf(kScene) < 0) {
            list.scenes.emplace_back(kScene);
            world->SetBuildList(list);
        }
        std::ostringstream timeline;
        app::AutoplaySettings settings;
        settings.levels = 1;
        auto bot = std::make_unique<app::AutoplayBot>(settings, timeline);
        state.ResumeTiming();

        if (!world->LoadSceneNow(kScene)) {
            state.SkipWithError("08_GamePlay did not load");
            return;
        }
        int frame = 0;
        for (; frame < kFrameLimit && !bot->Finished(*world); ++frame) {
            bot->BeforeFrame(*world);
            world->Step(kDt);
        }
        if (!bot->Succeeded() || frame == kFrameLimit) {
            state.SkipWithError("the bot did not win the level");
            return;
        }
        gameSeconds += world->time().time;
        frames += frame;

        state.PauseTiming();
        bot.reset();  // before the world it narrates
        world.reset();
        state.ResumeTiming();
    }
    // Per second of wall time, as the benchmark runs on real time.
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
