// One raise of an event with three bindings read from a scene document (a component's operation
// with an argument, the object's own SetActive, a field set), fixed and dynamic.
#include <benchmark/benchmark.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "bench/alloc_counter.h"
#include "engine/content/content_loader.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace {

// The scene puts this one type on both ends: Button raises the events, and the dialog's copy takes
// the calls and field writes. The counters and flags on the button itself therefore stay
// untouched.
struct Target : engine::Component {
    int hits = 0;
    bool flag = false;
    float level = 0;
    engine::Event onClick;
    // Declared with a Bool value because its bindings are dynamic: they hand on what Raise was
    // given, where onClick's bindings carry their arguments in the document.
    engine::Event onToggle{engine::EventValueKind::Bool};
    void Hit(int amount) { hits += amount; }
    void Show(bool on) { flag = on; }
};

// Bindings name their targets by id, and the button refers to "dialog" and "panel" before either
// is listed. The SetActive bindings name no component, since the operation belongs to the object
// itself. The type and field names must match the strings registered in LoadButton.
constexpr const char* kScene = R"({"objects": [
    {"id": "button", "name": "Button", "components": [{"type": "BenchEventTarget", "fields": {
        "onClick": [
            {"target": "dialog", "component": "BenchEventTarget", "operation": "Hit", "argument": 1},
            {"target": "panel", "operation": "SetActive", "argument": true},
            {"target": "dialog", "set": "BenchEventTarget.level", "value": 0.5}],
        "onToggle": [
            {"target": "dialog", "component": "BenchEventTarget", "operation": "Show", "dynamic": true},
            {"target": "panel", "operation": "SetActive", "dynamic": true},
            {"target": "dialog", "set": "BenchEventTarget.flag", "dynamic": true}]}}]},
    {"id": "dialog", "name": "Dialog", "components": [{"type": "BenchEventTarget"}]},
    {"id": "panel", "name": "Panel"}]})";

Target* LoadButton(engine::World& world) {
    static std::once_flag once;
    // The benchmark library may call a benchmark function several times, each call with a new
    // world, while the registration is static and must happen once.
    std::call_once(once, [] {
        engine::TypeRegistry()
            .RegisterComponent<Target>("BenchEventTarget")
            .Field("flag", &Target::flag)
            .Field("level", &Target::level)
            .Field("onClick", &Target::onClick)
            .Field("onToggle", &Target::onToggle)
            .Operation("Hit", &Target::Hit)
            .Operation("Show", &Target::Show);
    });
    engine::SceneReadResult result =
        world.content().ReadDocument(nlohmann::json::parse(kScene), "bench.json");
    if (!result.ok) return nullptr;
    // The objects read are only staged until this call, so it comes before the lookup and the
    // first raise.
    world.WakeStaged(result.roots);
    return world.FindByPath("Button")->GetComponent<Target>();
}

// Takes the raise as a callable so both benchmarks share the same loading, warming and counting,
// and differ only in the event they raise.
template <class RaiseOnce>
void RaiseLoop(benchmark::State& state, RaiseOnce raise) {
    engine::World world;
    Target* button = LoadButton(world);
    if (!button) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    raise(*button);  // warm: the components are found and cached
    // Read after the warming raise, so allocations made by loading or by the first lookup stay out
    // of the average.
    const uint64_t before = bench::AllocationCount();
    int64_t raises = 0;
    for (auto _ : state) {
        raise(*button);
        ++raises;
    }
    // Averaged over the raises counted in the loop: 500 allocations in 1,000 raises would show as
    // 0.5.
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(raises);
}

void BM_EventRaiseThreeBindings(benchmark::State& state) {
    // Each raise adds 1 to the dialog's hits, sets the panel active and writes 0.5 to the dialog's
    // level.
    RaiseLoop(state, [](Target& button) { button.onClick.Raise(); });
}

void BM_EventRaiseThreeDynamicBindings(benchmark::State& state) {
    // The panel stays shown, so SetActive costs its check only, as a repeated click would.
    RaiseLoop(state, [](Target& button) { button.onToggle.Raise(engine::EventValue(true)); });
}

}  // namespace

BENCHMARK(BM_EventRaiseThreeBindings);
BENCHMARK(BM_EventRaiseThreeDynamicBindings);
