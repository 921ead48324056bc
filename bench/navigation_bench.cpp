// Navigation: baking the mesh of a scene with a few hundred colliders, one path query on it, and
// one frame of 20 agents patrolling it (agents plan again at each end of their beat).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_frames.h"
#include "demo/navigation_demo_components.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"

namespace {

using namespace engine;

// A fixed pseudo-random sequence, so every run builds the same scene.
struct Sequence {
    // Each new Sequence starts from this same value, so separate instances hand out the same
    // series of draws.
    uint32_t state = 12345;
    float Next(float lo, float hi) {
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the series the same on
        // every platform.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
        // fraction from 0 to just under 1. A shifted value of 8388608 gives 0.5, so Next(-48, 48)
        // returns 0.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// A 100 x 100 m ground with 299 boxes, spheres and capsules strewn over it.
NavigationSurface* BuildScene(World& world) {
    EnsureEngineTypesRegistered();
    auto* surface = world.CreateObject("Navigation")->AddComponent<NavigationSurface>();
    surface->cellSize = 0.3f;
    Object* ground = world.CreateObject("Ground");
    // Half the box's height of 1 below zero, so the top of the ground lies at y = 0, the height
    // used for path ends and agents.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    Sequence r;
    // Counting from 1 to 299 gives 99 boxes, 100 spheres and 100 capsules.
    for (int i = 1; i < 300; ++i) {
        Object* o = world.CreateObject("Prop");
        // Values in braces are evaluated left to right, so x, y and z are drawn in a fixed order.
        // As plain function arguments their order would be up to the compiler, and the scene could
        // differ between builds.
        o->transform().SetPosition({r.Next(-48, 48), r.Next(0, 1), r.Next(-48, 48)});
        o->transform().SetRotation(Quaternion::Euler(0, r.Next(0, 360), 0));
        switch (i % 3) {
            case 0:
                // A box takes three draws, a sphere one and a capsule two. Adding or removing a
                // draw anywhere shifts every later prop and makes timings incomparable with
                // earlier runs.
                o->AddComponent<BoxCollider>()->size = {r.Next(0.5f, 3), r.Next(0.5f, 3),
                                                        r.Next(0.5f, 3)};
                break;
            case 1:
                o->AddComponent<SphereCollider>()->radius = r.Next(0.3f, 1.5f);
                break;
            default: {
                auto* capsule = o->AddComponent<CapsuleCollider>();
                capsule->radius = r.Next(0.3f, 0.8f);
                capsule->height = r.Next(1.6f, 4);
                // Capsules come at i = 2, 5, 8 and so on, alternately even and odd, so the
                // direction alternates too: 0 for i = 2, 2 for i = 5.
                capsule->direction = i % 2 == 0 ? 0 : 2;
            }
        }
    }
    return surface;
}

void BM_NavigationBake(benchmark::State& state) {
    World world;
    NavigationSurface* surface = BuildScene(world);
    // The scene stays unchanged between iterations, so each one bakes the same colliders again.
    for (auto _ : state) surface->Bake();
}
BENCHMARK(BM_NavigationBake)->Unit(benchmark::kMillisecond);

void BM_NavigationPathQuery(benchmark::State& state) {
    World world;
    BuildScene(world);
    std::vector<Vector3> corners;
    // One buffer with room to spare serves all queries, so its growth is not timed.
    corners.reserve(256);
    Sequence r;
    std::vector<Vector3> ends;
    for (int i = 0; i < 64; ++i) ends.push_back({r.Next(-45, 45), 0, r.Next(-45, 45)});
    size_t i = 0;
    for (auto _ : state) {
        // Each query runs from one point to the next and the last wraps to the first (63 to 0), so
        // 64 different paths are averaged rather than one.
        Navigation::CalculatePath(world, ends[i % ends.size()], ends[(i + 1) % ends.size()],
                                  Navigation::kAllAreas, corners);
        benchmark::DoNotOptimize(corners.data());
        ++i;
    }
}
BENCHMARK(BM_NavigationPathQuery)->Unit(benchmark::kMicrosecond);

void BM_NavigationAgentsFrame(benchmark::State& state) {
    World world;
    BuildScene(world);
    Sequence r;
    for (int i = 0; i < 20; ++i) {
        Object* o = world.CreateObject("Agent");
        const Vector3 a{r.Next(-40, 40), 0, r.Next(-40, 40)};
        o->transform().SetPosition(a);
        auto* agent = o->AddComponent<NavigationAgent>();
        agent->speed = 4;
        agent->stoppingDistance = 0.5f;
        auto* patrol = o->AddComponent<demo::PatrolBetween>();
        // The agent already stands at this end of its beat, so its first real walk is towards
        // pointB.
        patrol->pointA = a;
        patrol->pointB = {r.Next(-40, 40), 0, r.Next(-40, 40)};
    }
    world.RunFrames(120);  // past the start-up
    bench::StepWorldFrames(state, world, 20);
}
BENCHMARK(BM_NavigationAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
