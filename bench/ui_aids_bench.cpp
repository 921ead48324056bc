// 200 interface aids running at once on one canvas: 40 tap fades in the middle of a long fade,
// 20 multiplier bars whose pointers swing on clip curves across 3 zones each (80 interface
// triggers, 20 pointers and 60 zone values), 40 typers typing long messages and 40 pops (done
// within the first second, as pops are). Target: 20 us a frame, no heap allocation per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "engine/animation/clip_animation.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scene_components/image_fade_controller.h"
#include "scene_components/moving_pointer.h"
#include "scene_components/scale_on_enable.h"
#include "scene_components/text_typer.h"
#include "scene_components/xvalue.h"

namespace {

engine::Object* Box(engine::World& world, const char* name, engine::Object* parent,
                    engine::Vector2 at, engine::Vector2 size) {
    engine::Object* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return o;
}

void Trigger(engine::Object* o) {
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
}

void BuildAids(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
        const float y = -340.0f + 17.0f * static_cast<float>(i);
        engine::Object* card = Box(world, "Card", canvas, {-450, y}, {200, 14});
        card->AddComponent<engine::Image>();
        auto* group = card->AddComponent<engine::CanvasGroup>();
        auto* fade = world.CreateObject("Fade")->AddComponent<ImageFadeController>();
        fade->imageCanvasGroup = group;
        fade->fadeDuration = 600;  // one fade over the whole run

        engine::Object* line = Box(world, "Line", canvas, {-100, y}, {300, 14});
        line->SetActive(false);
        line->AddComponent<engine::Text>();
        auto* typer = line->AddComponent<TextTyper>();
        typer->letterPause = 0.5f;
        typer->objective_text = std::string(2000, 'a');
        line->SetActive(true);

        Box(world, "Pop", canvas, {100, y}, {60, 14})->AddComponent<ScaleOnEnable>();
    }
    for (int bar = 0; bar < 20; ++bar) {
        const float y = -340.0f + 34.0f * static_cast<float>(bar);
        engine::Object* strip = Box(world, "Bar", canvas, {400, y}, {300, 20});
        for (int zone = 0; zone < 3; ++zone) {
            engine::Object* z = Box(world, "Zone", strip,
                                    {-100.0f + 100.0f * static_cast<float>(zone), 0}, {98, 20});
            z->AddComponent<engine::Image>();
            z->AddComponent<Xvalue>()->multiplier = zone + 2;
            Trigger(z);
        }
        engine::Object* pointer = Box(world, "Pointer", strip, {-160, 0}, {8, 24});
        pointer->AddComponent<engine::Image>();
        Trigger(pointer);
        pointer->AddComponent<MovingPointer>();
        auto* clips = pointer->AddComponent<engine::ClipAnimation>();
        engine::AnimationClip swing;
        swing.name = "Swing";
        swing.length = 2 + 0.1f * static_cast<float>(bar);
        swing.loop = true;
        engine::ClipCurve x;
        x.curve.keys = {{0, -160, 0, 0}, {swing.length / 2, 160, 0, 0}, {swing.length, -160, 0, 0}};
        swing.curves.push_back(x);
        clips->clips.push_back(swing);
        clips->Play("Swing");
    }
}

void BM_UiAids200Frame(benchmark::State& state) {
    engine::World world;
    BuildAids(world);
    // One tap starts every fade; the pops end within the first second.
    world.input().SetTouches({{0, {20, 20}, {0, 0}, engine::TouchPhase::Began}});
    world.Step(1.0f / 60.0f);
    world.input().SetTouches({{0, {20, 20}, {0, 0}, engine::TouchPhase::Ended}});
    // Past the pops and through every bar's swing, so the contact lists have met their peak.
    world.RunFrames(600);
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_UiAids200Frame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
