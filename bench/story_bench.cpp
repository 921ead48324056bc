// Steady headless frames of the two walking levels. Story: the angler walking to and fro on the
// hill, 30 spinning coin triggers, the level's triggers and the task fader fading. Riding: the
// horse ridden to and fro before the gate, with the gate, fences and flag waiting.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/world_frames.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/world.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "flow/game_manager.h"
#include "scene_components/auto_move_and_rotate.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The story level as level selection opens it: past the tutorial, at level 1.
bool LoadLevel(engine::World& world, const char* scene) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 1);
    return world.LoadSceneNow(scene);
}

void BM_StoryLevelFrame(benchmark::State& state) {
    engine::World world;
    if (!LoadLevel(world, "09_StoryMode")) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    // Coins off the angler's path, beside the ones of the level, up to 30 spinning triggers.
    engine::Object* level = world.FindByPath("Level");
    for (int i = 0; i < 27; ++i) {
        engine::Object* coin = world.CreateObject("BenchCoin" + std::to_string(i), level);
        coin->SetTag("Coin");
        coin->transform().SetPosition(
            {-6.0f + static_cast<float>(i % 3), 2.9f, -11.0f + static_cast<float>(i / 3)});
        auto* trigger = coin->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.8f);
        coin->AddComponent<AutoMoveAndRotate>()->rotateDegreesPerSecond = {0, 90, 0};
    }
    // The task fader fading to and fro for as long as the measurement runs.
    auto* fader = world.FindByPath("OverlayCanvas/TaskFader")->GetComponent<engine::Image>();
    engine::DoFade(*fader, 1, 1).SetLoops(-1, engine::LoopType::Yoyo);
    bench::StepToAndFro(state, world, 60);
}
BENCHMARK(BM_StoryLevelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RidingLevelFrame(benchmark::State& state) {
    engine::World world;
    if (!LoadLevel(world, "10_EquestrainMode")) {
        state.SkipWithError("10_EquestrainMode did not load");
        return;
    }
    // The level's clock set far out, so that the measurement stays inside one level.
    world.Step(kDt);
    world.FindByPath("GameManager")->GetComponent<gameManager>()->gameTime = 1e9f;
    // One second each way at 5 m/s stays short of the gate.
    bench::StepToAndFro(state, world, 50);
}
BENCHMARK(BM_RidingLevelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
