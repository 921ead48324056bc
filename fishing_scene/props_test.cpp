// The reel, bait, elastic line and camera props on small scenes built in code: the reel states
// against the automatic pull in either update order, broken content (no bait container, no line
// renderer, no scene-wide instance), the elastic pull's step, and the cameras' quirks.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/render/line_renderer.h"
#include "fishing_scene/axis_movement_and_rotation_controller.h"
#include "fishing_scene/bait.h"
#include "fishing_scene/camera_look_at_fish.h"
#include "fishing_scene/camera_look_at_target.h"
#include "fishing_scene/fishing_line.h"
#include "fishing_scene/fishing_scene_test_rig.h"
#include "fishing_scene/sequential_activator.h"

namespace fishing_scene_testing {
namespace {

using engine::AnimatorConditionMode;
using engine::Vector3;

// At kDt of 1/60 this is about 1.667 degrees. The reel checks compare against it within 0.001, so
// it has to follow the 100 degrees per second the reel turns at when a test sets no other speed.
constexpr float kReelStep = 100.0f * kDt;  // degrees per 60 Hz frame

// Idle (bait shown), Cast (reel backwards, bait hidden) while "Cast" holds, ReelIn (reel
// forwards) while "Reel" holds; every switch at once.
std::shared_ptr<engine::AnimatorController> ReelController() {
    // The controller is built fresh on each call, so no test can see parameters or states changed
    // by another. Both parameters start at 0, which keeps the animator in Idle until a test raises
    // one.
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Cast", engine::AnimatorParameterKind::Bool, 0},
                     {"Reel", engine::AnimatorParameterKind::Bool, 0}};
    engine::AnimatorControllerLayer layer;
    auto state = [](const char* name, std::vector<engine::AttachedBehaviour> behaviours) {
        engine::AnimatorState s;
        s.name = name;
        s.behaviours = std::move(behaviours);
        return s;
    };
    // The behaviour names are lookup keys and must match the registered strings letter for letter,
    // including the spelling of "wireRoration". Cast carries two behaviours, so entering it both
    // commands the reel and hides the bait. Idle has no reel behaviour: the reel stops there
    // because the state being left stops it.
    layer.stateMachine.states = {
        state("Idle", {{"Bait", {{"active", true}}}}),
        state("Cast", {{"castRotation", {}}, {"Bait", {{"active", false}}}}),
        state("ReelIn", {{"wireRoration", {}}})};
    // Builds a transition with a single condition on one Bool; `value` picks whether the parameter
    // must be true or false for the switch.
    auto when = [](const char* from, const char* to, const char* parameter, bool value) {
        engine::AnimatorStateTransition t;
        t.from = from;
        t.to = to;
        t.conditions = {
            {parameter, value ? AnimatorConditionMode::True : AnimatorConditionMode::False, 0}};
        return t;
    };
    // ReelIn can go straight to Cast, but the only way out of Cast is Idle, so reeling in after a
    // cast passes through Idle first.
    layer.stateMachine.transitions = {
        when("Idle", "Cast", "Cast", true), when("Idle", "ReelIn", "Reel", true),
        when("ReelIn", "Cast", "Cast", true), when("ReelIn", "Idle", "Reel", false),
        when("Cast", "Idle", "Cast", false)};
    c->layers = {layer};
    return c;
}

// Adds animator-driven props to the shared rig. Each test builds just the pieces it wants, which
// is how the missing-content cases are set up: the piece is simply never created.
class PropsTest : public FishingSceneRig {
protected:
    engine::Object* reel = nullptr;
    engine::Animator* animator = nullptr;
    Vector3 lastUp{0, 1, 0};

    void MakeReel() {
        reel = world.CreateObject("Reel");
        reel->transform().SetEulerAngles({0, 0, 90});
        reel->AddComponent<AxisMovementAndRotationController>();
        lastUp = Up();
    }
    // The container goes on the same object as the animator. With withContainer false the bait
    // argument is not used, so the bait exists in the scene but no Bait state can reach it.
    void MakeHandling(bool withContainer, engine::Object* bait) {
        engine::Object* grip = world.CreateObject("Grip");
        animator = grip->AddComponent<engine::Animator>();
        animator->controller = ReelController();
        if (withContainer) grip->AddComponent<BaitContainer>()->FishBait = bait;
    }
    Vector3 Up() const { return reel->transform().rotation() * Vector3::Up(); }
    float Turn() {
        const Vector3 up = Up();
        const float turn =
            engine::SignedAngle(lastUp, up, reel->transform().rotation() * Vector3::Right());
        lastUp = up;
        return turn;
    }
    // Counts warnings from the whole test, content set-up included; each comparison adds 1 or 0.
    int Warnings() const {
        int n = 0;
        for (const engine::LogLine& line : log.lines())
            n += line.level == engine::LogLevel::Warning;
        return n;
    }
};

// Two writers compete for the reel's direction: the sequencer's OnUpdate, which commands Decrement
// every frame while it pulls, and the animation states, which command only on entry and exit. The
// test fixes who wins on which frame.
TEST_F(PropsTest, TheAutomaticPullTurnsTheReelBackwardsTheFrameAfterAnyStateChangeInEitherOrder) {
    for (const bool reelFirst : {true, false}) {
        SCOPED_TRACE(reelFirst ? "reel created first" : "sequencer created first");
        // Each pass needs its own world, because the order in which the reel and the sequencer are
        // created is the thing being varied.
        engine::World w;
        w.CreateObject("Angler")->AddComponent<Reelcraft::Fishing::FishingSystem>();
        engine::Object* r = nullptr;
        const auto makeReel = [&] {
            r = w.CreateObject("Reel");
            r->transform().SetEulerAngles({0, 0, 90});
            r->AddComponent<AxisMovementAndRotationController>();
        };
        if (reelFirst) makeReel();
        // Spent: the pull runs from the first frame.
        w.CreateObject("Sequencer")->AddComponent<SequentialActivator>()->FishHealth = 0;
        // The reel is made after the sequencer here, so the two would update in the opposite order
        // to the first pass.
        if (!reelFirst) makeReel();
        engine::Object* grip = w.CreateObject("Grip");
        auto* a = grip->AddComponent<engine::Animator>();
        a->controller = ReelController();
        grip->AddComponent<BaitContainer>()->FishBait = w.CreateObject("Lure");
        Vector3 last = r->transform().rotation() * Vector3::Up();
        // Measures the turn since the last call as a signed angle about the reel's own right axis.
        // Spinning about that axis leaves it in place, so the sign tells the direction: negative
        // is backwards. Every call also moves the baseline.
        const auto turn = [&] {
            const Vector3 up = r->transform().rotation() * Vector3::Up();
            const float t =
                engine::SignedAngle(last, up, r->transform().rotation() * Vector3::Right());
            last = up;
            return t;
        };
        w.RunFrames(2, kDt);
        // The result is dropped on purpose. The call only moves the baseline past the two start-up
        // frames, so the loop below measures steady pulling.
        turn();
        for (int i = 0; i < 5; ++i) {
            w.Step(kDt);
            EXPECT_NEAR(turn(), -kReelStep, 1e-3f) << "pulling, frame " << i;
        }
        // Into the reel-in state and out again: the frame of each switch is the state's, the
        // next is the pull's again.
        for (const bool reel : {true, false}) {
            // Entering ReelIn commands Increment and leaving it commands Stop, each overriding the
            // pull for one frame: +1.667 degrees, then 0. The sequencer's next Decrement brings
            // back -1.667 both times.
            a->SetBool("Reel", reel);
            w.Step(kDt);
            EXPECT_NEAR(turn(), reel ? kReelStep : 0, 1e-3f) << "switch frame";
            w.Step(kDt);
            EXPECT_NEAR(turn(), -kReelStep, 1e-3f) << "the frame after";
        }
    }
}

// The cast state also commands a reel here, and none exists. The exact warning count therefore
// shows too that a missing reel is passed over silently.
TEST_F(PropsTest, ReelStatesWithoutAReelAndBaitStatesWithoutAContainerAreSkippedWarningOnce) {
    engine::Object* lure = world.CreateObject("Lure");
    MakeHandling(false, lure);
    Step(2);
    // With the start in Idle, three rounds make four entries to Idle and three to Cast. Seven
    // entries must still give just two warnings.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Cast", true);
        Step();
        EXPECT_EQ(animator->currentStateName(), "Cast");
        animator->SetBool("Cast", false);
        Step();
    }
    EXPECT_TRUE(lure->activeSelf()) << "nothing hid it";
    // One warning for each Bait state (Idle and Cast), however often they are entered.
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(PropsTest, BaitStatesShowAndHideTheContainersBait) {
    engine::Object* lure = world.CreateObject("Lure");
    // Hidden beforehand, so that finding it active after the first step can only come from the
    // idle state.
    lure->SetActive(false);
    MakeHandling(true, lure);
    Step();
    EXPECT_TRUE(lure->activeSelf()) << "the idle state shows it";
    animator->SetBool("Cast", true);
    Step();
    EXPECT_FALSE(lure->activeSelf());
    animator->SetBool("Cast", false);
    Step();
    EXPECT_TRUE(lure->activeSelf());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PropsTest, ElasticLinePullsAStrayBaitBackByItsFractionAndNeverMovesANearOne) {
    engine::Object* anchor = world.CreateObject("Anchor");
    anchor->transform().SetPosition({1, 2, 0});
    engine::Object* bait = world.CreateObject("Bait");
    // The bait shares the anchor's x and y, so the distance is simply 9 along z and the whole pull
    // shows up in z.
    bait->transform().SetPosition({1, 2, 9});
    engine::Object* holder = world.CreateObject("Holder");
    auto* renderer = holder->AddComponent<engine::LineRenderer>();
    auto* line = holder->AddComponent<FishingLine>();
    line->fixedPoint = anchor;
    line->fishBait = bait;
    line->elasticity = 0.6f;
    line->ropeLength = 5;
    Step();
    // 4 m beyond the rope, pulled back by 0.6 / 60 of that: 0.04 m.
    EXPECT_NEAR(bait->transform().position().z, 8.96f, 1e-4f);
    ASSERT_EQ(renderer->positionCount(), 2);
    EXPECT_TRUE(engine::ApproxEqual(renderer->GetPosition(0), {1, 2, 0}, 1e-5f));
    // The line's end is compared with the bait's position after the pull, so the points must be
    // written once the bait has moved, in the same frame.
    EXPECT_TRUE(engine::ApproxEqual(renderer->GetPosition(1), bait->transform().position(), 1e-5f));

    // One centimetre inside the rope. If the pull ran on a negative excess it would push the bait
    // outwards by 0.0001 a frame, about 0.001 over ten frames, far above the 1e-6 tolerance below.
    bait->transform().SetPosition({1, 2, 4.99f});
    Step(10);
    EXPECT_TRUE(engine::ApproxEqual(bait->transform().position(), {1, 2, 4.99f}, 1e-6f));
    EXPECT_TRUE(engine::ApproxEqual(renderer->GetPosition(1), {1, 2, 4.99f}, 1e-5f));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PropsTest, ElasticLineWithoutALineRendererStillPullsAndWarnsOnce) {
    engine::Object* anchor = world.CreateObject("Anchor");
    engine::Object* bait = world.CreateObject("Bait");
    bait->transform().SetPosition({0, 0, -8});
    auto* line = world.CreateObject("Holder")->AddComponent<FishingLine>();
    line->fixedPoint = anchor;
    line->fishBait = bait;
    // Elasticity and rope length keep their defaults, so only the direction of the movement is
    // checked. Thirty frames without a renderer must still log one warning.
    Step(30);
    EXPECT_GT(bait->transform().position().z, -8.0f);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(PropsTest, FishingCameraStartsFromTheReadYawAndClampsOnItsFirstEasedFrame) {
    engine::Camera* camera = MainCamera();
    camera->transform().SetEulerAngles({10, -4, 0});
    auto* look = camera->object().AddComponent<CameraLookAtTarget>();
    engine::Object* target = world.CreateObject("Target");
    target->transform().SetPosition({0, 0, 10});
    look->target = target;
    Step(3);
    EXPECT_NEAR(look->yRotation(), 356, 1e-3f) << "-4 as the engine reads it";
    EXPECT_NEAR(camera->transform().eulerAngles().y, 356, 1e-3f) << "no check yet: no turn";

    // hasCaught is what lets the camera turn; the three frames before it left the yaw alone.
    system->hasCaught = true;
    // The easing takes the short way round from 356 to 0, giving about 356.33. That is above the
    // upper limit, so the camera lands on 45 in a single frame.
    Step();
    // 356 + 5/60 of the 4-degree step to the negated bearing (0), then clamped to 45.
    EXPECT_NEAR(look->yRotation(), 45, 1e-4f);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 10, 1e-3f);

    // Without a live fishing controller the camera holds still.
    world.Destroy(&system->object());
    // This step lets the destruction take effect before the yaw is recorded. The later comparison
    // is exact, so not even a tiny easing step may follow.
    Step();
    const float held = look->yRotation();
    Step(10);
    EXPECT_EQ(look->yRotation(), held);
}

TEST_F(PropsTest, FishCameraSearchesUntilAFishExistsKeepsItAndStaysLevelWithinLimits) {
    engine::Camera* camera = MainCamera();
    camera->transform().SetEulerAngles({12, 5, 3});
    auto* look = camera->object().AddComponent<CameraLookAtFish>();
    Step(5);
    EXPECT_EQ(look->followed(), nullptr);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 5, 1e-3f) << "no fish: untouched";

    engine::Object* fish = world.CreateObject("Fish");
    fish->SetTag("Fish");
    // The height of 4 is there to tempt the camera to tilt; the level checks below show that only
    // the yaw follows the fish.
    fish->transform().SetPosition({10, 4, 0});  // straight to the right: bearing 90
    Step();
    EXPECT_EQ(look->followed(), fish);
    // The second fish appears while the first is still alive and followed, so switching to it
    // would mean the camera searches again.
    engine::Object* second = world.CreateObject("Second");
    second->SetTag("Fish");
    // Two seconds of easing towards 90 with a limit of 45. The checks are ASSERTs so that the
    // first bad frame ends the test instead of repeating the failure 120 times.
    for (int i = 0; i < 120; ++i) {
        Step();
        const Vector3 e = camera->transform().eulerAngles();
        ASSERT_NEAR(e.x, 0, 1e-3f);
        ASSERT_NEAR(e.z, 0, 1e-3f);
        ASSERT_LE(e.y, 45 + 1e-3f);
    }
    EXPECT_NEAR(camera->transform().eulerAngles().y, 45, 1e-3f) << "held at the limit";
    EXPECT_EQ(look->followed(), fish) << "the first fish found is kept";
}

}  // namespace
}  // namespace fishing_scene_testing
