// A HUD canvas of 200 widgets (panels, fill bars, labels, buttons) updated every frame while a
// mouse and a finger move over it, and the cost of one hit test against it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"

namespace {

constexpr int kRows = 40;  // five UI objects per row

struct HudDriver : engine::Component {
    std::vector<engine::Image*> bars;
    std::vector<engine::Text*> labels;
    std::vector<engine::RectTransform*> buttons;
    int frame = 0;

    void OnUpdate() override {
        ++frame;
        char digits[16];
        for (size_t i = 0; i < bars.size(); ++i) {
            bars[i]->SetFillAmount(std::fmod(static_cast<float>(frame + i) * 0.01f, 1.0f));
            const auto end =
                std::to_chars(digits, digits + sizeof digits, frame * 7 + static_cast<int>(i)).ptr;
            labels[i]->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
            labels[i]->color.a = 0.5f + 0.5f * bars[i]->fillAmount();
            buttons[i]->SetAnchoredX(static_cast<float>(frame % 8));
        }
    }
};

engine::Object* Box(engine::World& world, const char* name, engine::Object* parent,
                    engine::Vector2 position, engine::Vector2 size) {
    engine::Object* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

HudDriver* BuildHud(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* driver = world.CreateObject("Driver")->AddComponent<HudDriver>();
    for (int row = 0; row < kRows; ++row) {
        const float y = -340.0f + 17.0f * static_cast<float>(row);
        engine::Object* panel = Box(world, "Row", canvas, {0, y}, {1200, 16});
        panel->AddComponent<engine::Image>();
        auto* bar = Box(world, "Bar", panel, {-300, 0}, {400, 12})->AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        bar->fillMethod = engine::FillMethod::Horizontal;
        auto* label = Box(world, "Value", panel, {100, 0}, {120, 14})->AddComponent<engine::Text>();
        engine::Object* buttonObject = Box(world, "Use", panel, {400, 0}, {160, 14});
        buttonObject->AddComponent<engine::Image>();
        buttonObject->AddComponent<engine::Button>();
        Box(world, "Label", buttonObject, {0, 0}, {150, 12})->AddComponent<engine::Text>();
        driver->bars.push_back(bar);
        driver->labels.push_back(label);
        driver->buttons.push_back(buttonObject->GetComponent<engine::RectTransform>());
    }
    return driver;
}

void BM_UiCanvas200WidgetsFrame(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    // One finger rests on the screen; fed once, it carries on as stationary.
    world.input().SetTouches({{0, {1000, 300}, {0, 0}, engine::TouchPhase::Began}});
    int frame = 0;
    auto feed = [&] {
        ++frame;
        // The mouse sweeps across the rows and clicks now and then.
        world.input().SetPointer({640.0f + 400.0f * std::sin(frame * 0.05f),
                                  360.0f + 330.0f * std::cos(frame * 0.031f)});
        world.input().SetMouseButton(0, frame % 30 < 15);
    };
    for (int i = 0; i < 120; ++i) {
        feed();
        world.Step();
    }
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        feed();
        world.Step();
        ++frames;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_UiRaycast200Widgets(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    world.RunFrames(3);
    engine::UiService& ui = engine::UiService::Of(world);
    int i = 0;
    const uint64_t before = bench::AllocationCount();
    int64_t probes = 0;
    for (auto _ : state) {
        const engine::Vector2 at{static_cast<float>(40 + (i * 37) % 1200),
                                 static_cast<float>(20 + (i * 13) % 680)};
        benchmark::DoNotOptimize(ui.Raycast(at));
        ++i;
        ++probes;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(probes);
}

}  // namespace

BENCHMARK(BM_UiCanvas200WidgetsFrame);
BENCHMARK(BM_UiRaycast200Widgets);
