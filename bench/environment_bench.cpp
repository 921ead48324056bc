// 100 dressing props running at once in a headless world: each kind of prop is a maker that
// dresses a fresh object, and the props cycle through the makers, so more kinds join the mix by
// adding a maker to the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/world_frames.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/world.h"
#include "scene_components/color_blinker.h"
#include "scene_components/emission.h"
#include "scene_components/flasher.h"
#include "scene_components/offset_material.h"

namespace {

constexpr int kProps = 100;

std::shared_ptr<engine::Material> SharedPaint() {
    static const auto paint = [] {
        auto m = std::make_shared<engine::Material>();
        m->mainTexture = std::make_shared<engine::Texture>();
        return m;
    }();
    return paint;
}

engine::MeshRenderer* Painted(engine::Object& o) {
    auto* renderer = o.AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(SharedPaint());
    return renderer;
}

void Blinking(engine::Object& o) {
    Painted(o);
    o.AddComponent<ColorBlinker>()->FadeDuration = 0.75f;
}

void Flashing(engine::Object& o) {
    Painted(o);
    o.AddComponent<engine::Light>();
    auto* f = o.AddComponent<flasher>();
    f->speed = 1.5f;
    f->col1 = engine::Color::Red();
    f->col2 = engine::Color::Yellow();
}

void Scrolling(engine::Object& o) {
    Painted(o);
    o.AddComponent<OffsetMaterial>();
}

void Pulsing(engine::Object& o) {
    Painted(o);
    o.AddComponent<Emission>()->meshType = MeshType::Mesh;
}

using PropMaker = void (*)(engine::Object&);
constexpr PropMaker kMakers[] = {Blinking, Flashing, Scrolling, Pulsing};

void BM_EnvironmentProps100(benchmark::State& state) {
    engine::World world;
    constexpr int kinds = static_cast<int>(std::size(kMakers));
    for (int i = 0; i < kProps; ++i) {
        engine::Object* prop = world.CreateObject("Prop");
        prop->transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        kMakers[i % kinds](*prop);
    }
    // Past the start, the first own copies of the materials and the first emission pulses.
    world.RunFrames(150);
    bench::StepWorldFrames(state, world, kProps);
}
BENCHMARK(BM_EnvironmentProps100);

}  // namespace
