// Physics queries against a scene of 500 static colliders, one physics step with 50 awake
// bodies, and a character move. Besides the engine's own allocations (allocs_per_iter) each
// reports the simulation library's, which bypass operator new (bullet_allocs_per_iter).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/world.h"

namespace {

using namespace engine;

std::atomic<uint64_t> g_bulletAllocations{0};

void* CountedAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}

// Counts both kinds of allocation over the timed loop.
class AllocationMeter {
public:
    AllocationMeter() {
        btAlignedAllocSetCustom(CountedAlloc, CountedFree);
        engine_ = bench::AllocationCount();
        bullet_ = g_bulletAllocations.load();
    }
    ~AllocationMeter() { btAlignedAllocSetCustom(nullptr, nullptr); }
    void Report(benchmark::State& state, int64_t iterations) const {
        const double n = static_cast<double>(iterations > 0 ? iterations : 1);
        state.counters["allocs_per_iter"] =
            static_cast<double>(bench::AllocationCount() - engine_) / n;
        state.counters["bullet_allocs_per_iter"] =
            static_cast<double>(g_bulletAllocations.load() - bullet_) / n;
    }

private:
    uint64_t engine_;
    uint64_t bullet_;
};

// A fixed pseudo-random sequence, so every run builds the same scene.
struct Sequence {
    uint32_t state = 12345;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Ground plus 499 boxes, spheres and capsules strewn over 100 x 100 m.
void BuildStaticScene(World& world) {
    Object* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    Sequence r;
    for (int i = 1; i < 500; ++i) {
        Object* o = world.CreateObject("Prop");
        o->transform().SetPosition({r.Next(-50, 50), r.Next(0, 3), r.Next(-50, 50)});
        o->transform().SetRotation(Quaternion::Euler(0, r.Next(0, 360), 0));
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider>()->size = {r.Next(0.5f, 3), r.Next(0.5f, 3),
                                                        r.Next(0.5f, 3)};
                break;
            case 1:
                o->AddComponent<SphereCollider>()->radius = r.Next(0.3f, 1.5f);
                break;
            default:
                o->AddComponent<CapsuleCollider>()->radius = r.Next(0.2f, 0.8f);
                break;
        }
    }
    world.RunFrames(2);
}

std::vector<Vector3> Points(int count) {
    std::vector<Vector3> points;
    Sequence r{777};
    for (int i = 0; i < count; ++i) points.push_back({r.Next(-48, 48), 0, r.Next(-48, 48)});
    return points;
}

void BM_PhysicsRaycast500Static(benchmark::State& state) {
    World world;
    BuildStaticScene(world);
    const std::vector<Vector3> points = Points(256);
    const LayerMask mask = Physics::DefaultQueryMask(world);
    RaycastHit hit;
    size_t i = 0;
    int64_t hits = 0;
    AllocationMeter meter;
    for (auto _ : state) {
        const Vector3 p = points[i++ & 255];
        hits += Physics::Raycast(world, {p.x, 6, p.z}, Vector3::Down(), 10, mask, &hit);
        benchmark::DoNotOptimize(hit);
    }
    meter.Report(state, state.iterations());
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_PhysicsOverlapSphere500Static(benchmark::State& state) {
    World world;
    BuildStaticScene(world);
    const std::vector<Vector3> points = Points(256);
    const LayerMask mask = Physics::DefaultQueryMask(world);
    std::vector<Collider*> found;
    found.reserve(64);
    size_t i = 0;
    int64_t total = 0;
    AllocationMeter meter;
    for (auto _ : state) {
        const Vector3 p = points[i++ & 255];
        total += Physics::OverlapSphere(world, {p.x, 0.5f, p.z}, 1.0f, mask, found);
        benchmark::DoNotOptimize(found.data());
    }
    meter.Report(state, state.iterations());
    state.counters["found_per_query"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}

// Static props strewn over a ring 60 to 500 m from the origin, clear of the bodies at its
// centre: what they cost is only their bookkeeping, never contacts.
void AddStaticProps(World& world, int count) {
    Sequence r{4242};
    for (int i = 0; i < count; ++i) {
        Object* o = world.CreateObject("Prop");
        const float angle = r.Next(0, 360) * kDeg2Rad;
        const float distance = r.Next(60, 500);
        o->transform().SetPosition(
            {std::cos(angle) * distance, r.Next(0, 3), std::sin(angle) * distance});
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>()->size = {r.Next(0.5f, 3), r.Next(0.5f, 3),
                                                    r.Next(0.5f, 3)};
        else
            o->AddComponent<SphereCollider>()->radius = r.Next(0.3f, 1.5f);
    }
}

// Fifty bodies on a ground box, kept awake: a sleeping body costs next to nothing. `staticProps`
// static colliders stand around them, far enough never to touch.
void StepBodies(benchmark::State& state, bool piled, int staticProps = 0) {
    World world;
    Object* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    AddStaticProps(world, staticProps);
    std::vector<Rigidbody*> bodies;
    Sequence r;
    for (int i = 0; i < 50; ++i) {
        Object* o = world.CreateObject("Body");
        // Piled: five towers of ten. Strewn: a loose scatter, neighbours now and then touching.
        const Vector3 at = piled ? Vector3{(i % 5) * 3.0f - 6, 0.3f + (i / 5) * 0.61f, 0}
                                 : Vector3{r.Next(-10, 10), r.Next(0.3f, 2), r.Next(-10, 10)};
        o->transform().SetPosition(at);
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        else
            o->AddComponent<SphereCollider>()->radius = 0.3f;
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    world.RunFrames(120, 0.02f);
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    AllocationMeter meter;
    for (auto _ : state) {
        for (Rigidbody* body : bodies) body->WakeUp();
        physics.PhysicsStep(0.02f);
    }
    meter.Report(state, state.iterations());
}

void BM_PhysicsStep50Bodies(benchmark::State& state) {
    StepBodies(state, false);
}
void BM_PhysicsStep50BodiesPiled(benchmark::State& state) {
    StepBodies(state, true);
}

void BM_PhysicsCharacterMove(benchmark::State& state) {
    World world;
    BuildStaticScene(world);
    Object* angler = world.CreateObject("Angler");
    angler->transform().SetPosition({0, 1.1f, 0});
    auto* controller = angler->AddComponent<CharacterController>();
    world.Step();
    int64_t frame = 0;
    AllocationMeter meter;
    for (auto _ : state) {
        // Walk a 6 m circle with gravity's push, bumping into what stands in the way.
        const float a = static_cast<float>(frame++ % 360) * kDeg2Rad;
        controller->Move({std::cos(a) * 0.05f, -0.04f, std::sin(a) * 0.05f});
    }
    meter.Report(state, state.iterations());
}

// One step of fifty awake bodies beside 0 to 20,000 static colliders: the statics should add
// next to nothing.
void BM_PhysicsStep50BodiesStatic(benchmark::State& state) {
    StepBodies(state, false, static_cast<int>(state.range(0)));
    state.counters["static_colliders"] = static_cast<double>(state.range(0));
}

// A downward ray among 5,000 static colliders, either right after game code moved one dynamic
// body (range 1) or with nothing moved since the last query (range 0).
void BM_PhysicsRay5000Static(benchmark::State& state) {
    World world;
    Object* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    AddStaticProps(world, 5000);
    Object* mover = world.CreateObject("Body");
    mover->transform().SetPosition({0, 5, 0});
    mover->AddComponent<SphereCollider>()->radius = 0.3f;
    mover->AddComponent<Rigidbody>()->useGravity = false;
    // A second of play: the broadphase has moved the props into its tree of fixed objects.
    world.RunFrames(60);
    const bool write = state.range(0) != 0;
    const std::vector<Vector3> points = Points(256);
    const LayerMask mask = Physics::DefaultQueryMask(world);
    RaycastHit hit;
    size_t i = 0;
    AllocationMeter meter;
    for (auto _ : state) {
        const Vector3 p = points[i++ & 255];
        if (write) mover->transform().SetPosition({p.z * 0.1f, 5, p.x * 0.1f});
        Physics::Raycast(world, {p.x, 6, p.z}, Vector3::Down(), 10, mask, &hit);
        benchmark::DoNotOptimize(hit);
    }
    meter.Report(state, state.iterations());
}

}  // namespace

BENCHMARK(BM_PhysicsStep50BodiesStatic)->Arg(0)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_PhysicsRay5000Static)->ArgName("after_write")->Arg(0)->Arg(1);

BENCHMARK(BM_PhysicsRaycast500Static);
BENCHMARK(BM_PhysicsOverlapSphere500Static);
BENCHMARK(BM_PhysicsStep50Bodies);
BENCHMARK(BM_PhysicsStep50BodiesPiled);
BENCHMARK(BM_PhysicsCharacterMove);
