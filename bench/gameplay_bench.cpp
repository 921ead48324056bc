// One headless frame of the gameplay scene 08_GamePlay in the middle of a fight, with every
// component of the scene at work: the fishing controller, rod, line and float, the tension meter
// with its sliding green zone and needle, the catch sequencer, the countdown, the HUD bars, the
// level play manager's running clock, the interface and the physics step. The same fight with
// the sound and ads managers live (reached from the splash, a banner up), and a frame of the
// level complete dialog's coin count-up.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_service.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"
#include "flow/level_complete_popup.h"

namespace {

using Reelcraft::Fishing::FishingSystem;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kScene = "08_GamePlay";

float ZoneMiddle(const ImageFillController& meter) {
    return 0.5f * (meter.greenRangeMin() + meter.greenRangeMax());
}

// The simulated networks answer inside the frame, at once.
void ConfigureQuickAds(engine::World& world) {
    engine::AdsConfig config;
    config.synchronousWorker = true;
    config.initLatency = 0;
    for (engine::AdFormatBehaviour* format :
         {&config.banner, &config.mrec, &config.interstitial, &config.rewarded,
          static_cast<engine::AdFormatBehaviour*>(&config.secondary)})
        format->latency = 0;
    config.consent.latency = 0;
    engine::AdsService::Of(world).Configure(config);
}

// The gameplay scene loaded straight, or (with the managers) from the splash through the menu.
bool LoadGameplay(engine::World& world, bool withManagers) {
    if (!withManagers) return world.LoadSceneNow(kScene);
    ConfigureQuickAds(world);
    world.settings().SetInt("Demo", 1);  // past the first-run demo
    if (!world.LoadSceneNow("01_Splash")) return false;
    for (int frame = 0; frame < 300 && world.activeScene().name != "02_MainMenu"; ++frame)
        world.Step(kDt);
    world.random().Seed(15);
    world.LoadScene(kScene);
    world.Step(kDt);
    return world.activeScene().name == kScene;
}

// The fight in 08_GamePlay, set up and held steady; Hold keeps it from ending.
struct Fight {
    FishingSystem* system = nullptr;
    Reelcraft::Fishing::Rod::FishingRod* rod = nullptr;
    ImageFillController* meter = nullptr;
    gameManager* manager = nullptr;
    SequentialActivator* sequencer = nullptr;

    void Hold() const {
        sequencer->FishHealth = 1;
        rod->_lineStatus._currentLineLoad = 0;
        rod->_lineStatus._currentOverLoad = 0;
        manager->gameTime = 100;
        meter->image->SetFillAmount(ZoneMiddle(*meter));
    }
};

bool StartFight(benchmark::State& state, engine::World& world, Fight& fight,
                bool withManagers = false) {
    engine::BuildList list = world.buildList();
    if (list.IndexOf(kScene) < 0) {
        list.scenes.emplace_back(kScene);
        world.SetBuildList(list);
    }
    // Level 6: a timed level whose green zone slides, so the clock and the slide run too.
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 6);
    world.random().Seed(15);
    if (!LoadGameplay(world, withManagers)) {
        state.SkipWithError("08_GamePlay did not load");
        return false;
    }
    engine::Object* angler = world.FindByPath("Angler");
    engine::Object* meterObject = world.FindByPath("Canvas/hud/TensionMeter");
    engine::Object* managerObject = world.FindByPath("GameManager");
    engine::Object* sequencerObject = world.FindByPath("CatchSequencer");
    auto* system = angler ? angler->GetComponent<FishingSystem>() : nullptr;
    auto* rod = system ? system->_fishingRod.Get() : nullptr;
    auto* meter = meterObject ? meterObject->GetComponent<ImageFillController>() : nullptr;
    auto* manager = managerObject ? managerObject->GetComponent<gameManager>() : nullptr;
    auto* sequencer =
        sequencerObject ? sequencerObject->GetComponent<SequentialActivator>() : nullptr;
    if (!rod || !meter || !manager || !sequencer) {
        state.SkipWithError("08_GamePlay lacks its angler, meter, manager or catch sequencer");
        return false;
    }
    rod->_line._resolutionRange = {40, 40};  // the longest line the rod draws

    // Cast, wait for the bite and fight for a few seconds: the story is typed out by then, the
    // path is laid out and every buffer has grown.
    world.input().SetButton("Fire1", true);
    world.RunSeconds(1.0f, kDt);
    world.input().SetButton("Fire1", false);
    for (int frame = 0; frame < 60 * 30 && !system->_advanced._caughtLoot; ++frame) world.Step(kDt);
    if (!system->_advanced._caughtLoot) {
        state.SkipWithError("no bite within 30 seconds");
        return false;
    }
    system->_catchDistance = 0;  // the fight goes on for as long as the benchmark runs
    // The reel stays held: a press or a release changes what is shown (the reel sound object),
    // which is not a steady frame.
    world.input().SetButton("Fire2", true);
    // Keeps the fight where it is: the fish never tires, the line never gives, the clock never
    // runs out and the meter rises inside its sliding green zone; all of it is still computed
    // every frame.
    fight = Fight{system, rod, meter, manager, sequencer};
    for (int frame = 0; frame < 60 * 3; ++frame) {
        fight.Hold();
        world.Step(kDt);
    }
    return true;
}

void GameplayFightFrame(benchmark::State& state, bool withManagers) {
    engine::World world;
    Fight fight;
    if (!StartFight(state, world, fight, withManagers)) return;
    FishingSystem* system = fight.system;
    Reelcraft::Fishing::Rod::FishingRod* rod = fight.rod;
    ImageFillController* meter = fight.meter;
    gameManager* manager = fight.manager;
    const auto holdTheFight = [&] { fight.Hold(); };

    uint64_t allocations = 0;
    // Frames in which the combo count changes write its text and a log line; the others are quiet.
    uint64_t quietAllocations = 0;
    int64_t quietFrames = 0;
    for (auto _ : state) {
        holdTheFight();
        const int combo = meter->comboValue;
        const uint64_t before = bench::AllocationCount();
        world.Step(kDt);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        if (meter->comboValue == combo) {
            quietAllocations += made;
            ++quietFrames;
        }
    }
    if (!rod->_fishingFloat || !system->_advanced._caughtLoot ||
        manager->gameStatus != GameStatus::GamePlaying)
        state.SkipWithError("the fight ended during the benchmark");
    if (withManagers) {
        const auto banners = engine::AdsService::Of(world).banners();
        if (banners.empty() || !banners.front().visible)
            state.SkipWithError("the banner is not up during the fight");
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_quiet_iter"] = benchmark::Counter(
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0);
}
void BM_GameplayFightFrame(benchmark::State& state) {
    GameplayFightFrame(state, false);
}
BENCHMARK(BM_GameplayFightFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameplayFightFrameWithManagers(benchmark::State& state) {
    GameplayFightFrame(state, true);
}
BENCHMARK(BM_GameplayFightFrameWithManagers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame of the complete dialog while the claimed coins count up (the level ended by report).
void BM_LevelCompleteCountUpFrame(benchmark::State& state) {
    engine::World world;
    world.settings().SetInt("FirstPlay", 1);
    world.random().Seed(15);
    if (!LoadGameplay(world, true)) {
        state.SkipWithError("08_GamePlay did not load");
        return;
    }
    engine::Object* managerObject = world.FindByPath("GameManager");
    auto* manager = managerObject ? managerObject->GetComponent<gameManager>() : nullptr;
    engine::Object* dialog = world.FindByPath("DialogCanvas/Dialogs/LevelComplete");
    auto* popup = dialog ? dialog->GetComponent<LevelCompletePopup>() : nullptr;
    if (!manager || !popup) {
        state.SkipWithError("08_GamePlay lacks its manager or complete dialog");
        return;
    }
    manager->OnLevelComplete();
    for (int frame = 0; frame < 60 * 5 && !popup->ClaimBtn->activeSelf(); ++frame) world.Step(kDt);
    popup->claim();
    popup->duration = 1e9f;  // the count-up runs for as long as the benchmark does
    for (int frame = 0; frame < 30; ++frame) world.Step(kDt);

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        world.Step(kDt);
        allocations += bench::AllocationCount() - before;
    }
    if (!popup->IsCounting) state.SkipWithError("the count-up did not run");
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelCompleteCountUpFrame)->Unit(benchmark::kMicrosecond);

// The interface's part of that frame with no pointer or touch event: pointer routing and
// layout, run alone. Compare with BM_GameplayFightFrame for its share.
void BM_GameplayFrameIdlePointerRouting(benchmark::State& state) {
    engine::World world;
    Fight fight;
    if (!StartFight(state, world, fight)) return;
    engine::UiService& ui = world.Service<engine::UiService>();
    for (auto _ : state) ui.BeginFrame();
}
BENCHMARK(BM_GameplayFrameIdlePointerRouting)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
