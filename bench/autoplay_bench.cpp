// The headless autoplay bot from a fresh store: one whole level of 08_GamePlay from the scene load
// to the complete dialog, and the whole run from the first scene through the demo and the menus to
// three levels done and the quit. How many seconds of game time it plays per second of wall time
// on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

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

// From launch (build index 0) to the quit after three levels, the menus' loading waits included;
// simulated seconds count unscaled time, as the demo's popup stops the game clock.
void BM_AutoplayFromLaunch(benchmark::State& state) {
    double simulatedSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        app::AnswerAdsInGameTime(*world);
        std::ostringstream timeline;
        app::AutoplaySettings settings;
        settings.levels = 3;
        auto bot = std::make_unique<app::AutoplayBot>(settings, timeline);
        const std::string first = world->buildList().scenes.front();
        state.ResumeTiming();

        if (!world->LoadSceneNow(first)) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        int frame = 0;
        for (; frame < kFrameLimit * 3 && !bot->Finished(*world) &&
               !world->platform().quitRequested();
             ++frame) {
            bot->BeforeFrame(*world);
            world->Step(kDt);
        }
        bot->SessionEnded(*world);
        if (!bot->Succeeded() || !world->platform().quitRequested()) {
            state.SkipWithError(
                ("the bot did not play three levels and quit:\n" + timeline.str()).c_str());
            return;
        }
        simulatedSeconds += world->time().unscaledTime;

        state.PauseTiming();
        bot.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFromLaunch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
