// Frame cost and allocations of the animation and render state: animators switching states
// with behaviours and an IK pass, looping clips, and a fishing line redrawn every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/world_frames.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

namespace {

using namespace engine;

// Each callback does no more than one increment, so the time measured is that of the animator
// reaching the behaviour and not of the behaviour's own work.
struct CountingBehaviour : StateMachineBehaviour {
    int moments = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++moments; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++moments; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++moments; }
};

// Bends the rod back and forth, so a transition fires every few frames.
struct RodDriver : Component, AnimatorIKReceiver {
    Animator* animator = nullptr;
    int frame = 0;
    // The Animator has to be on the same object, since OnUpdate and OnAnimatorIK use this pointer
    // without checking it.
    void OnStart() override { animator = GetComponent<Animator>(); }
    // The integer division holds each value for ten updates: updates 1 to 9 set 0, 10 to 19 set 1,
    // 20 to 29 set 0 again. The two values lie on either side of the 0.5 threshold in
    // RodController, so each change satisfies the opposite transition.
    void OnUpdate() override { animator->SetFloat("Bend", (++frame / 10) % 2 ? 1.0f : 0.0f); }
    void OnAnimatorIK(int) override {
        // The goal is the rod's own position at full weight; the target itself does not matter
        // here, only that the IK calls are made.
        animator->SetIKPosition(AvatarIKGoal::LeftHand, transform().position());
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    }
};

// Draws a sagging 40-point line to a target and keeps the splash effect and fog in view.
struct LineDriver : Component {
    LineRenderer* line = nullptr;
    float sag = 0;
    void OnStart() override { line = GetComponent<LineRenderer>(); }
    void OnUpdate() override {
        sag = 0.5f + 0.5f * Sin(world().time().Now());
        line->SetPositionCount(40);
        for (int i = 0; i < 40; ++i) {
            // Dividing by 39, not 40, makes the last of the 40 points land exactly on t = 1.
            const float t = static_cast<float>(i) / 39.0f;
            // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the ends stay at height
            // 0, the middle hangs down by sag, which swings between 0 and 1, and the line spans 10
            // m in z.
            line->SetPosition(i, {0, -sag * 4 * t * (1 - t), 10 * t});
        }
        Camera* camera = Camera::Main(world());
        if (camera) benchmark::DoNotOptimize(camera->WorldToScreenPoint(line->GetPosition(39)));
        benchmark::DoNotOptimize(RenderSettings::Of(world()).fogDensity);
    }
};

// Builds two layers with the same states and transitions, differing only in name and in the IK
// pass, which the second alone requests. Both listen to the one Bend parameter, so they switch
// together.
std::shared_ptr<AnimatorController> RodController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Bend", AnimatorParameterKind::Float, 0}};
    for (int l = 0; l < 2; ++l) {
        AnimatorControllerLayer layer;
        layer.name = l == 0 ? "Base Layer" : "Hands";
        layer.ikPass = l == 1;
        AnimatorState idle;
        idle.name = "Idle";
        // This name must match the one BM_Animators100WithBehavioursAndIK registers for
        // CountingBehaviour.
        idle.behaviours = {{"BenchCounter", Json::object()}};
        AnimatorState bent;
        bent.name = "Bent";
        bent.behaviours = {{"BenchCounter", Json::object()}};
        layer.stateMachine.states = {idle, bent};
        AnimatorStateTransition down;
        down.from = "Idle";
        down.to = "Bent";
        down.conditions = {{"Bend", AnimatorConditionMode::Greater, 0.5f}};
        down.duration = 0.05f;
        AnimatorStateTransition up;
        up.from = "Bent";
        up.to = "Idle";
        // Greater and Less leave exactly 0.5 matching neither transition; RodDriver only ever
        // writes 0 or 1. The duration is not set here, so this way back keeps the default of
        // AnimatorStateTransition.
        up.conditions = {{"Bend", AnimatorConditionMode::Less, 0.5f}};
        layer.stateMachine.transitions = {down, up};
        c->layers.push_back(layer);
    }
    return c;
}

void Measure(benchmark::State& state, World& world, int items) {
    // Thirty frames get the components started and take RodDriver through a whole bend and return,
    // at updates 10 and 20, before anything is measured.
    world.RunFrames(30);
    bench::StepWorldFrames(state, world, items);
}

void BM_Animators100WithBehavioursAndIK(benchmark::State& state) {
    RegisterStateBehaviour<CountingBehaviour>("BenchCounter");
    World world;
    auto controller = RodController();
    for (int i = 0; i < 100; ++i) {
        Object* o = world.CreateObject("Rod");
        // All 100 animators share one controller object, so a change made through one of them to
        // the controller would reach the others.
        o->AddComponent<Animator>()->controller = controller;
        o->AddComponent<RodDriver>();
    }
    Measure(state, world, 100);
}

void BM_ClipAnimations100Looping(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100; ++i) {
        auto* clips = world.CreateObject("Pointer")->AddComponent<ClipAnimation>();
        AnimationClip swing;
        swing.name = "Swing";
        swing.length = 0.7f;
        // Without looping the 0.7 s swing would soon run out and the remaining frames would
        // measure idle components.
        swing.loop = true;
        clips->clips = {swing};
        clips->Play("Swing");
    }
    Measure(state, world, 100);
}

void BM_FishingLineCameraAndParticles(benchmark::State& state) {
    World world;
    Object* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    // LineDriver skips the screen projection when Camera::Main finds nothing, so losing this
    // camera would make the benchmark cheaper without any error.
    cameraObject->AddComponent<Camera>();
    Object* rod = world.CreateObject("Rod");
    rod->AddComponent<LineRenderer>();
    rod->AddComponent<LineDriver>();
    for (int i = 0; i < 10; ++i) world.CreateObject("Splash")->AddComponent<ParticleSystem>();
    // The whole scene counts as one item here, unlike the two benchmarks above, which pass their
    // 100 objects.
    Measure(state, world, 1);
}

}  // namespace

BENCHMARK(BM_Animators100WithBehavioursAndIK);
BENCHMARK(BM_ClipAnimations100Looping);
BENCHMARK(BM_FishingLineCameraAndParticles);
