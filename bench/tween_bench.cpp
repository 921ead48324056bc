// Tween service cost per frame with 1,000 tweens running (budget: 50 us per frame, and no heap
// allocation once the tweens are under way).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "engine/tween/tween_service.h"
#include "engine/runtime/world.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Endless tweens of every kind, round robin, one object each.
void StartMixedTweens(engine::World& world, std::vector<float>& values) {
    using engine::Ease;
    using engine::LoopType;
    using engine::Vector3;
    engine::TweenService& tweens = engine::Tweens(world);
    // Sized once, before any tween starts: the float tweens below keep raw pointers to its
    // elements, so the vector must not be resized while they run.
    values.assign(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        engine::Object* object = world.CreateObject("tweened");
        engine::Transform& t = object->transform();
        // Lengths run from 0.5 to 2 s in steps of 0.25. Seven lengths against six kinds share no
        // common factor, so every kind meets every length: i = 8 is a DoScale of 0.75 s.
        const float length = 0.5f + static_cast<float>(i % 7) * 0.25f;
        // 1,000 is 6 x 166 + 4, so the first four kinds get 167 tweens each and the last two 166.
        switch (i % 6) {
            case 0:
                tweens.DoMove(t, Vector3(5, 1, 2), length).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tweens.DoLocalRotate(t, Vector3(0, 90, 0), length)
                    .SetRelative()
                    .SetLoops(-1, LoopType::Incremental)
                    .SetEase(Ease::Linear);
                break;
            case 2:
                tweens.DoScale(t, 1.3f, length).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 3: {
                // The lambdas copy this pointer, not the loop's locals, which are gone by the time
                // the tween calls them.
                float* value = &values[static_cast<size_t>(i)];
                tweens
                    .TweenFloat(
                        *object, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                        length)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutSine)
                    .OnUpdate([value] { benchmark::DoNotOptimize(*value); });
                break;
            }
            case 4:
                // Each branch asks for endless loops; a kind that ended would fail the count check
                // in RunFrames.
                tweens.DoShakeRotation(t, length, 15.0f).SetLoops(-1);
                break;
            case 5:
                tweens.DoJump(t, Vector3(2, 0, 3), 1.5f, 2, length).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
}

// Takes the frame as a callable so that both benchmarks share the warm-up, the check and the
// counters, and differ only in what one frame does.
template <class Frame>
void RunFrames(benchmark::State& state, engine::World& world, Frame frame) {
    // With both callers stepping by kFrame, 120 frames make 2 s, the length of the longest tween,
    // so even that one has run about a full loop.
    for (int i = 0; i < 120; ++i) frame();  // every tween started, every pool at its size
    // Fewer live tweens than started would make the frame look cheaper than it is, so the run is
    // reported as an error.
    if (engine::Tweens(world).activeCount() != kTweens) state.SkipWithError("tweens ended");
    // Read after the warm-up, which leaves out the allocations of creating and starting the
    // tweens.
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) frame();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Counted again after the loop, so a value other than 1,000 shows that the load changed during
    // the measurement.
    state.counters["tweens"] = static_cast<double>(engine::Tweens(world).activeCount());
}

// The tween step alone (frame step 8).
void BM_TweenService1000Running(benchmark::State& state) {
    engine::World world;
    std::vector<float> values;
    StartMixedTweens(world, values);
    engine::TweenService& tweens = engine::Tweens(world);
    // Calls the service directly, bypassing World::Step, so the difference from the next benchmark
    // is the cost of the rest of the frame.
    RunFrames(state, world, [&] { tweens.Tween(kFrame); });
}
BENCHMARK(BM_TweenService1000Running);

// A whole headless world frame whose only work is the 1,000 tweens.
void BM_TweenWorldFrame1000Running(benchmark::State& state) {
    engine::World world;
    std::vector<float> values;
    StartMixedTweens(world, values);
    RunFrames(state, world, [&] { world.Step(kFrame); });
}
BENCHMARK(BM_TweenWorldFrame1000Running);

}  // namespace
