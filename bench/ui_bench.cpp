// A HUD canvas of 200 widgets (panels, fill bars, labels, buttons) updated every frame while a
// mouse and a finger move over it, the cost of one hit test against it, and the cost of laying
// out a canvas of 1,000 rects for drawing when none, one or all of them changed.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <functional>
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

// Each row holds a panel, a bar, a label, a button and the button's own label, so 40 rows make 200
// objects. The canvas and the driver come on top of that.
constexpr int kRows = 40;  // five UI objects per row

// Index i stands for row i in all three lists. OnUpdate loops over the size of `bars` and uses the
// same index for the other two, so the lists must be equally long; BuildHud keeps that by pushing
// to each list once per row.
struct HudDriver : engine::Component {
    std::vector<engine::Image*> bars;
    std::vector<engine::Text*> labels;
    std::vector<engine::RectTransform*> buttons;
    int frame = 0;

    void OnUpdate() override {
        ++frame;
        // Sixteen characters hold any 32-bit int, which needs at most 11 with its sign, so
        // to_chars always fits.
        char digits[16];
        for (size_t i = 0; i < bars.size(); ++i) {
            // The fill climbs by 0.01 a frame and wraps before 1, with each row one step ahead of
            // the row before it. At frame 100, row 5 takes fmod(1.05, 1), about 0.05.
            bars[i]->SetFillAmount(std::fmod(static_cast<float>(frame + i) * 0.01f, 1.0f));
            // to_chars writes no terminating zero, so the text's length comes from the returned
            // end pointer. Frame 10, row 3 gives 73. Working on the stack builds no std::string
            // here.
            const auto end =
                std::to_chars(digits, digits + sizeof digits, frame * 7 + static_cast<int>(i)).ptr;
            labels[i]->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
            // Reads the fill just set above, so the alpha follows it from 0.5 up to nearly 1: a
            // fill of 0.4 gives 0.7.
            labels[i]->color.a = 0.5f + 0.5f * bars[i]->fillAmount();
            // Cycles through 0 to 7, so every button gets a new x each frame. This is an absolute
            // value that replaces the 400 given in BuildHud.
            buttons[i]->SetAnchoredX(static_cast<float>(frame % 8));
        }
    }
};

// Returns the object and not its rect, so that callers can chain AddComponent onto it.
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
        // Rows sit 17 apart and are 16 high, which leaves a gap of 1: row 0 is at -340 and row 39
        // at 323.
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
        // This label is not handed to the driver, so its text stays untouched while the other four
        // objects of the row belong to an animated group.
        Box(world, "Label", buttonObject, {0, 0}, {150, 12})->AddComponent<engine::Text>();
        driver->bars.push_back(bar);
        driver->labels.push_back(label);
        driver->buttons.push_back(buttonObject->GetComponent<engine::RectTransform>());
    }
    return driver;
}

// Times input and world step together. The world is built and warmed up before the timed loop, so
// neither cost enters the result.
void BM_UiCanvas200WidgetsFrame(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    // One finger rests on the screen; fed once, it carries on as stationary.
    world.input().SetTouches({{0, {1000, 300}, {0, 0}, engine::TouchPhase::Began}});
    int frame = 0;
    // Must run before each Step, so that the step sees this frame's pointer and button. The sweep
    // stays within x 240 to 1040 and y 30 to 690, and its two rates differ, so the path does not
    // simply retrace one loop.
    auto feed = [&] {
        ++frame;
        // The mouse sweeps across the rows and clicks now and then.
        world.input().SetPointer({640.0f + 400.0f * std::sin(frame * 0.05f),
                                  360.0f + 330.0f * std::cos(frame * 0.031f)});
        // Down for 15 frames and up for 15, so a new press begins every 30 frames: at frame 30 the
        // remainder is 0 and the button goes down again.
        world.input().SetMouseButton(0, frame % 30 < 15);
    };
    // These 120 frames span four press cycles. What they allocate falls before the count is read
    // and is not reported.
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
    // An average over all timed frames, including what feed() allocates: one allocation in 1,000
    // frames shows as 0.001.
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

// The loop never steps the world, so HudDriver stands still and only the hit test is timed,
// against a HUD that does not change.
void BM_UiRaycast200Widgets(benchmark::State& state) {
    engine::World world;
    BuildHud(world);
    world.RunFrames(3);
    engine::UiService& ui = engine::UiService::Of(world);
    int i = 0;
    const uint64_t before = bench::AllocationCount();
    int64_t probes = 0;
    for (auto _ : state) {
        // Strides of 37 and 13 scatter the probes over x 40 to 1239 and y 20 to 699, so successive
        // tests land on different widgets. Probe 33 gives x = 40 + 1221 % 1200 = 61 and y = 20 +
        // 429 = 449.
        const engine::Vector2 at{static_cast<float>(40 + (i * 37) % 1200),
                                 static_cast<float>(20 + (i * 13) % 680)};
        benchmark::DoNotOptimize(ui.Raycast(at));
        ++i;
        ++probes;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(probes);
}

// 50 panels of 19 images each: 1,000 rects in two levels under one canvas.
std::vector<engine::RectTransform*> BuildGrid(engine::World& world) {
    // Each panel goes in ahead of its 19 cells. BM_UiLayout1000Rects relies on this when it
    // reverses the list to get a cell first.
    std::vector<engine::RectTransform*> rects;
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int row = 0; row < 50; ++row) {
        const float y = -340.0f + 14.0f * static_cast<float>(row);
        engine::Object* panel = Box(world, "Row", canvas, {0, y}, {1200, 12});
        panel->AddComponent<engine::Image>();
        rects.push_back(panel->GetComponent<engine::RectTransform>());
        for (int column = 0; column < 19; ++column) {
            const float x = -570.0f + 60.0f * static_cast<float>(column);
            engine::Object* cell = Box(world, "Cell", panel, {x, 0}, {56, 10});
            cell->AddComponent<engine::Image>();
            rects.push_back(cell->GetComponent<engine::RectTransform>());
        }
    }
    return rects;
}

// The layout the windowed player's drawing walks each frame; the argument is how many rects
// moved since the last frame (one cell, or every rect).
void BM_UiLayout1000Rects(benchmark::State& state) {
    engine::World world;
    const std::vector<engine::RectTransform*> rects = BuildGrid(world);
    world.RunFrames(3);
    engine::UiService& ui = engine::UiService::Of(world);
    // The std::function is built once, outside the loop, so its construction is not timed.
    // Consuming the alpha keeps the compiler from dropping the visit's result.
    const std::function<void(const engine::UiDrawItem&)> walk = [](const engine::UiDrawItem& i) {
        benchmark::DoNotOptimize(i.alpha);
    };
    const size_t changed = static_cast<size_t>(state.range(0));
    // Cells first, so that one change moves a single rect and no children.
    std::vector<engine::RectTransform*> order(rects.rbegin(), rects.rend());
    // Walks once before the counters are read, so that layout work left over from building the
    // grid is not charged to the first iteration.
    ui.VisitDrawOrder(walk);
    // Sums the counters of all 1,000 rects, which is why it runs only before and after the timed
    // loop.
    const auto computes = [&] {
        uint64_t n = 0;
        for (const engine::RectTransform* rt : rects) n += rt->layoutComputes();
        return n;
    };
    const uint64_t computesBefore = computes();
    const uint64_t allocationsBefore = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        // Even frames shift x by -0.5 and odd frames by +0.5, so a chosen rect changes on every
        // frame yet never drifts from its place.
        const float nudge = static_cast<float>(frames & 1);
        for (size_t i = 0; i < changed; ++i) order[i]->anchoredPosition.x += nudge - 0.5f;
        ui.VisitDrawOrder(walk);
        ++frames;
    }
    const double iterations = static_cast<double>(frames);
    state.counters["laid_out_per_iter"] =
        static_cast<double>(computes() - computesBefore) / iterations;
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
}

}  // namespace

BENCHMARK(BM_UiCanvas200WidgetsFrame);
BENCHMARK(BM_UiRaycast200Widgets);
// The argument indexes into the list of 1,000 rects, so it must not exceed 1000.
BENCHMARK(BM_UiLayout1000Rects)->Arg(0)->Arg(1)->Arg(1000);
