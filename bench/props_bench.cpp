// Props: one guide-line physics step with its navigation path query, and a frame of 100 bobbing,
// spinning and floating props at once.
#include <benchmark/benchmark.h>

#include "app/type_registration.h"
#include "bench/alloc_counter.h"
#include "bench/world_frames.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"
#include "scene_components/animation_script.h"
#include "scene_components/boat_floating.h"
#include "scene_components/path_drawer.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// A 60 x 60 m ground with a row of walls between the player and the destination, so the path
// turns at several corners.
void BM_PathDrawerStep(benchmark::State& state) {
    app::EnsureTypesRegistered();
    World world;
    // NavigationSurface is the first object made, but the path is only asked for once the world
    // runs, by which time the ground and walls below exist too.
    world.CreateObject("Navigation")->AddComponent<NavigationSurface>()->cellSize = 0.3f;
    Object* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < 6; ++i) {
        Object* wall = world.CreateObject("Wall");
        // The walls stand at x = -20, -12, -4, 4, 12 and 20, each 40 m long in z and shifted by
        // turns to z = -6 and z = 6. Even ones cover z from -26 to 14 and odd ones from -14 to 26,
        // so every wall crosses the straight line at z = 0 from player to destination, while the
        // ground reaches 30 m either way and leaves room to pass at the ends.
        wall->transform().SetPosition(
            {-20.0f + 8.0f * static_cast<float>(i), 1, (i % 2) ? 6.0f : -6.0f});
        wall->AddComponent<BoxCollider>()->size = {1, 2, 40};
    }
    Object* player = world.CreateObject("Player");
    player->transform().SetPosition({-27, 0, 0});
    Object* destination = world.CreateObject("Destination");
    destination->transform().SetPosition({27, 0, 0});
    Object* guide = world.CreateObject("Guide");
    guide->AddComponent<LineRenderer>();
    auto* drawer = guide->AddComponent<PathDrawer>();
    drawer->player = player;
    drawer->destination = destination;
    drawer->UseDistanceFactor = true;
    world.RunSeconds(1.1f, kDt);  // past the drawer's start-up second
    // A line with two points is a straight run and one with fewer is no path at all; either would
    // time something much cheaper than the cornered query, so the benchmark reports an error
    // instead of a number.
    if (guide->GetComponent<LineRenderer>()->positionCount() < 3)
        state.SkipWithError("the path has no turns");
    // Read after the scene is built and the drawer has started, so that none of the set-up counts
    // towards allocs/step.
    const uint64_t allocations = bench::AllocationCount();
    // The step is called directly and the world stands still meanwhile, so nothing else is timed
    // and player and destination stay where they were placed.
    for (auto _ : state) drawer->OnPhysicsStep();
    state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - allocations) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathDrawerStep)->Unit(benchmark::kMicrosecond);

// 34 bobbing boats, 33 spinning rotors and 33 floating buoys.
void BM_PropsFrame(benchmark::State& state) {
    app::EnsureTypesRegistered();
    World world;
    for (int i = 0; i < 100; ++i) {
        Object* o = world.CreateObject("Prop");
        // A 10 by 10 grid with 3 m between neighbours: prop 47 lands at x = 21, z = 12.
        o->transform().SetPosition(
            {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
        // The indices run from 0 to 99, and 99 also divides by three, which gives the boats the
        // one extra prop. They get no AnimationScript, hence the continue.
        if (i % 3 == 0) {
            o->AddComponent<BoatFloating>();
            continue;
        }
        auto* motion = o->AddComponent<AnimationScript>();
        motion->isAnimated = true;
        if (i % 3 == 1) {
            motion->isRotating = true;
            motion->rotationAngle = {0, 0, 1};
            motion->rotationSpeed = 45;
        } else {
            motion->isFloating = true;
            motion->floatSpeed = 0.004f;
            motion->floatRate = 1;
        }
    }
    world.RunFrames(60, kDt);
    // The 100 is the number of props made by the loop above; change the two together.
    bench::StepWorldFrames(state, world, 100);
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
