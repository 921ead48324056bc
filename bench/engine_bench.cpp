// Frame-loop cost per updating component, routine resumption cost, and the cost of freeing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_frames.h"
#include "engine/runtime/world.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void OnUpdate() override { angle += world().time().deltaTime * 90.0f; }
};

struct Idle : engine::Component {};

struct Waiter : engine::Component {
    void OnStart() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

template <class T>
void RunScene(benchmark::State& state) {
    engine::World world;
    const int count = 1000;
    for (int i = 0; i < count; ++i) world.CreateObject("o")->AddComponent<T>();
    world.RunFrames(3);
    bench::StepWorldFrames(state, world, count);
}

void BM_FrameLoop1000UpdatingComponents(benchmark::State& state) {
    RunScene<Spinner>(state);
}
void BM_Resume1000RoutinesEachFrame(benchmark::State& state) {
    RunScene<Waiter>(state);
}

// The same at 1,000, 10,000 and 100,000 components: what each costs once the list outgrows
// the caches.
void BM_FrameLoopUpdatingComponents(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("o")->AddComponent<Spinner>();
    world.RunFrames(3);
    bench::StepWorldFrames(state, world, count);
}

// A frame in which one object (with a component) is created and destroyed, among 1,000 to
// 100,000 others that stay: freeing at the end of the frame should cost the same at every size.
void BM_FrameFreeingOneObject(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    // Spread over a hundred parents, as a scene's objects sit under a few roots.
    std::vector<engine::Object*> parents;
    for (int i = 0; i < 100; ++i) parents.push_back(world.CreateObject("parent"));
    for (int i = 0; i < count; ++i) world.CreateObject("o", parents[i % 100])->AddComponent<Idle>();
    world.RunFrames(3);
    for (auto _ : state) {
        engine::Object* gone = world.CreateObject("gone");
        gone->AddComponent<Spinner>();
        world.Destroy(gone);
        world.Step();
    }
}

}  // namespace

BENCHMARK(BM_FrameLoop1000UpdatingComponents);
BENCHMARK(BM_Resume1000RoutinesEachFrame);
BENCHMARK(BM_FrameLoopUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameFreeingOneObject)->Arg(1000)->Arg(10000)->Arg(100000);
