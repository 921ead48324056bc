// The animator: parameter conditions, exit times, fades, sub-state machines, state behaviour
// moments, the IK pass and what freezes it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <mutex>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/content/asset_cache.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Lives on the animated object; behaviours find it through animator.object().
struct Journal : Component {
    // Holds the moments in call order, so comparing the whole vector checks their sequence as well
    // as their content.
    std::vector<std::string> lines;
    // Counted apart from lines, so the exact comparisons of lines do not depend on how many frames
    // a state was updated.
    int updates = 0;
};

struct RecordingBehaviour : StateMachineBehaviour {
    std::string label;
    void Note(Animator& animator, const std::string& what) {
        Journal* journal = animator.object().GetComponent<Journal>();
        // A failed ASSERT leaves Note alone, not its caller, and needs Note to return void. It
        // keeps the push_back from going through a null journal.
        ASSERT_NE(journal, nullptr) << "the animated object is reachable from a behaviour";
        journal->lines.push_back(label + " " + what);
    }
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
        Note(a, "enter " + std::string(s.name));
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
        // Needs a Journal on the object by the first update. Make adds one with the animator, and
        // the scene test adds one before its first Step.
        ++a.object().GetComponent<Journal>()->updates;
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
        Note(a, "exit " + std::string(s.name));
    }
    void OnStateMachineEnter(Animator& a, int hash) override {
        // Machine moments carry a hash instead of a name, so the journal holds it in decimal and
        // the test builds the same text with StringToHash.
        Note(a, "machine-enter " + std::to_string(hash));
    }
    void OnStateMachineExit(Animator& a, int hash) override {
        Note(a, "machine-exit " + std::to_string(hash));
    }
};

// Logs the layer of each call and sets goals through the animator on its own object, so a test
// sees both which layers asked and what can be read back afterwards.
struct IKProbe : Component, AnimatorIKReceiver {
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        Animator* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        // The rotation goes to another hand, and with another weight, than the position above, so
        // mixing up goals or the two kinds of weight would show.
        animator->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0, 90, 0));
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
        animator->SetIKHintPosition(AvatarIKHint::LeftElbow, {0, 1, 0});
        animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 1);
    }
};

AttachedBehaviour Recorder(const std::string& label) {
    // The type name must match the one SetUp registers, and the key must match the field
    // registered with it.
    return {"AnimTestRecorder", Json{{"label", label}}};
}

// With the default length of 1, seconds played equal normalized time, which lets the tests compare
// normalizedTime() with the sum of their steps.
AnimatorState State(std::string name, float length = 1,
                    std::vector<AttachedBehaviour> behaviours = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.behaviours = std::move(behaviours);
    return s;
}

// Leaves duration and exit time at the struct's defaults; a test that wants a fade sets duration
// on the result.
AnimatorStateTransition Transition(std::string from, std::string to,
                                   std::vector<AnimatorCondition> conditions = {}) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

AnimatorStateTransition AtExitTime(std::string from, std::string to, float exitTime) {
    AnimatorStateTransition t = Transition(std::move(from), std::move(to));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// Idle and Go on one layer; Idle -> Go on the given transition.
std::shared_ptr<AnimatorController> TwoStates(std::vector<AnimatorControllerParameter> parameters,
                                              AnimatorStateTransition idleToGo) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = std::move(parameters);
    AnimatorControllerLayer layer;
    // No default state is named, and the tests rely on the animator starting in the first one
    // listed, Idle.
    layer.stateMachine.states = {State("Idle", 1, {Recorder("I")}),
                                 State("Go", 1, {Recorder("G")})};
    // Some tests pass a transition from Go to Idle instead, which leaves Idle with no way out of
    // its own.
    layer.stateMachine.transitions = {std::move(idleToGo)};
    c->layers = {layer};
    return c;
}

// GoogleTest builds a new fixture for each test, so world, log and journal start empty, while the
// behaviour registration is shared by the whole process.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureEngineTypesRegistered();
        static std::once_flag once;
        // SetUp runs before each test, but the type name is to be registered a single time per
        // process.
        std::call_once(once, [] {
            RegisterStateBehaviour<RecordingBehaviour>("AnimTestRecorder")
                .Field("label", &RecordingBehaviour::label);
        });
    }

    // Returns before any step has run, so a caller can still set parameters or change the
    // behaviours that the first frame will use.
    Animator* Make(std::shared_ptr<AnimatorController> controller, const char* name = "Rod") {
        Object* o = world.CreateObject(name);
        // The member follows the newest object. A test that makes a second animator has to check
        // the first one's lines before that.
        journal = o->AddComponent<Journal>();
        Animator* a = o->AddComponent<Animator>();
        a->controller = std::move(controller);
        return a;
    }

    // Declared before world, so it is constructed first and destroyed last, and is there for the
    // world's whole life.
    CapturingLog log;
    World world;
    Journal* journal = nullptr;
};

// Each row gets its own animator with a single parameter P and a single condition on Idle -> Go,
// then one step to decide whether it moves.
TEST_F(AnimatorTest, ParameterConditionsDecideTheTransition) {
    using K = AnimatorParameterKind;
    using M = AnimatorConditionMode;
    struct Case {
        const char* what;
        K kind;
        M mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // The rows sit on and beside the thresholds. Greater with 0.5 moves at 0.6 but not at 0.5
    // itself, so equality does not count.
    const Case cases[] = {
        {"bool true", K::Bool, M::True, 0, [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool true, unset", K::Bool, M::True, 0, [](Animator&) {}, false},
        {"bool false, set", K::Bool, M::False, 0, [](Animator& a) { a.SetBool("P", true); }, false},
        {"float greater", K::Float, M::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); },
         true},
        {"float greater, equal", K::Float, M::Greater, 0.5f,
         [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float less", K::Float, M::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
        {"int equals", K::Int, M::Equals, 3, [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"int equals, other", K::Int, M::Equals, 3, [](Animator& a) { a.SetInteger("P", 2); },
         false},
        {"int not equal, same", K::Int, M::NotEqual, 3, [](Animator& a) { a.SetInteger("P", 3); },
         false},
        {"int greater", K::Int, M::Greater, 1, [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"trigger", K::Trigger, M::True, 0, [](Animator& a) { a.SetTrigger("P"); }, true},
        {"trigger reset", K::Trigger, M::True, 0,
         [](Animator& a) {
             // Set and reset both come before the step, so the condition must find the trigger
             // unset.
             a.SetTrigger("P");
             a.ResetTrigger("P");
         },
         false},
    };
    for (const Case& c : cases) {
        // Animators of earlier rows stay in the world and are stepped along; the checks look at
        // this row's animator alone.
        Animator* a = Make(
            TwoStates({{"P", c.kind, 0}}, Transition("Idle", "Go", {{"P", c.mode, c.threshold}})));
        c.set(*a);
        world.Step();
        EXPECT_EQ(a->IsInState("Go"), c.moves) << c.what;
        // A trigger is read back through GetBool, and the transition that used it must have
        // cleared it.
        if (c.kind == K::Trigger && c.moves) {
            EXPECT_FALSE(a->GetBool("P")) << "consumed";
        }
    }
    // P exists in each row and is set through the setter of its own kind, so no warning is due.
    EXPECT_TRUE(log.lines().empty());
}

// The transition needs both conditions. Three frames in which Ready is false must not use up the
// trigger; when Ready turns true, one step moves and clears it.
TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
    using M = AnimatorConditionMode;
    Animator* a = Make(TwoStates(
        {{"Cast", AnimatorParameterKind::Trigger, 0}, {"Ready", AnimatorParameterKind::Bool, 0}},
        Transition("Idle", "Go", {{"Cast", M::True, 0}, {"Ready", M::True, 0}})));
    a->SetTrigger("Cast");
    world.RunFrames(3);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->GetBool("Cast"));
    a->SetBool("Ready", true);
    world.Step();
    EXPECT_TRUE(a->IsInState("Go"));
    EXPECT_FALSE(a->GetBool("Cast"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForThatFractionOfTheState) {
    Animator* a = Make(TwoStates({}, AtExitTime("Idle", "Go", 0.75f)));
    // Quarters are exact in binary floating point, so the third step lands on 0.75 itself and not
    // just short of it.
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    world.Step(0.25f);
    EXPECT_TRUE(a->IsInState("Go"));
    // The step ends exactly at the exit time, so no time is left over for Go.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, FadeKeepsTheSourceCurrentUntilItEnds) {
    AnimatorStateTransition t = Transition("Idle", "Go", {{"Go", AnimatorConditionMode::True, 0}});
    // Idle is one second long, so this fade spans two steps of 0.25.
    t.duration = 0.5f;
    Animator* a = Make(TwoStates({{"Go", AnimatorParameterKind::Bool, 0}}, t));
    world.Step(0.25f);
    a->SetBool("Go", true);
    world.Step(0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->nextStateName(), "Go");
    // The target is entered when the fade begins, while the source's exit is still missing: both
    // states are live during the fade.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"I enter Idle", "G enter Go"}));
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_TRUE(a->IsInState("Go"));
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(journal->lines.back(), "I exit Idle");
    // The step that began the fade gave Go no time; the two after it add 0.25 each, which makes
    // 0.5.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f) << "the target played during the fade";
}

// Walks Idle -> Windup -> Throw -> Idle, with the middle two inside a sub-machine that has a
// behaviour of its own, and compares the complete order of moments.
TEST_F(AnimatorTest, SubMachineMomentsAndBehaviourOrder) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Cast", AnimatorParameterKind::Trigger, 0}};
    AnimatorControllerLayer layer;
    AnimatorStateMachine cast;
    cast.name = "Cast";
    // A transition that names the machine lands in this state.
    cast.defaultState = "Windup";
    cast.states = {State("Windup", 0.5f, {Recorder("W")}), State("Throw", 0.5f, {Recorder("T")})};
    cast.transitions = {AtExitTime("Windup", "Throw", 1)};
    cast.behaviours = {Recorder("M")};
    layer.stateMachine.states = {State("Idle", 1, {Recorder("I")})};
    layer.stateMachine.subStateMachines = {cast};
    // The way in names the machine and not a state inside it. The way out starts from the inner
    // state Throw, although it is listed in the parent.
    layer.stateMachine.transitions = {
        Transition("Idle", "Cast", {{"Cast", AnimatorConditionMode::True, 0}}),
        AtExitTime("Throw", "Idle", 1)};
    c->layers = {layer};
    Animator* a = Make(c);

    world.Step(0.25f);
    a->SetTrigger("Cast");
    world.Step(0.25f);
    // The layer was given no name here, so the path starts with the default one, "Base Layer".
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().fullPath, "Base Layer.Cast.Windup");
    // Windup and Throw last 0.5 seconds each, two steps apiece, so the fourth step is back in
    // Idle.
    world.RunFrames(4, 0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    const std::string castHash = std::to_string(Animator::StringToHash("Base Layer.Cast"));
    // The machine's behaviour also hears the enter and exit of the states inside it, after the
    // state's own behaviour. Its machine moments enclose them all, and it hears nothing of Idle,
    // which lies outside.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{
                                  "I enter Idle",
                                  "I exit Idle",
                                  "M machine-enter " + castHash,
                                  "W enter Windup",
                                  "M enter Windup",
                                  "W exit Windup",
                                  "M exit Windup",
                                  "T enter Throw",
                                  "M enter Throw",
                                  "T exit Throw",
                                  "M exit Throw",
                                  "M machine-exit " + castHash,
                                  "I enter Idle",
                              }));
    EXPECT_GT(journal->updates, 0);
}

TEST_F(AnimatorTest, PlayAndCrossFadeByName) {
    // No parameter "Never" is declared, so the condition is expected not to hold and the state
    // changes come from Play and CrossFade alone.
    Animator* a =
        Make(TwoStates({}, Transition("Go", "Idle", {{"Never", AnimatorConditionMode::True, 0}})));
    world.Step(0.25f);
    a->Play("Go");
    EXPECT_TRUE(a->IsInState("Go")) << "Play switches at once";
    world.Step(0.25f);
    a->Play("Go");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f) << "playing the current state keeps its time";
    // With a start time given, playing the current state does move it: from 0.25 to 0.5. The
    // journal below shows no second enter for it.
    a->Play("Go", 0, 0.5f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    a->CrossFade("Idle", 0.5f);
    world.Step(0.25f);
    a->CrossFade("Idle", 0.5f);  // asking again every frame must not restart the fade
    // A restarted fade would be only half done after this step, and Go would still be current.
    world.Step(0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"I enter Idle", "I exit Idle", "G enter Go",
                                                        "I enter Idle", "G exit Go"}));
}

// Three rounds of the same mistakes must leave one warning each. "cast" and "Cast" are different
// names and fail for different reasons: one is missing, the other is a bool.
TEST_F(AnimatorTest, UnknownOrMistypedNamesWarnOncePerName) {
    Animator* a =
        Make(TwoStates({{"Cast", AnimatorParameterKind::Bool, 0}}, Transition("Idle", "Go")));
    for (int i = 0; i < 3; ++i) {
        a->SetBool("cast", true);  // names are case-sensitive
        a->SetFloat("Cast", 1);
        a->Play("Jump");
    }
    world.Step();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Rod': parameter 'cast' does not exist"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Rod': parameter 'Cast' is not a float"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Rod': state 'Jump' does not exist"), 1);
    // The refused SetFloat must not have changed the bool.
    EXPECT_FALSE(a->GetBool("Cast"));
    // A transition with neither conditions nor an exit time is taken in the first step.
    EXPECT_TRUE(a->IsInState("Go"));
}

TEST_F(AnimatorTest, IKPassCallsReceiversPerIKLayerAndGoalsLastOneFrame) {
    auto c = std::make_shared<AnimatorController>();
    for (int i = 0; i < 3; ++i) {
        AnimatorControllerLayer layer;
        layer.name = "L" + std::to_string(i);
        // Layer 1 is left out, so the expected calls {0, 2} also show that the receiver gets the
        // layer's own index and not a running count.
        layer.ikPass = i != 1;
        layer.stateMachine.states = {State("Hold")};
        c->layers.push_back(layer);
    }
    Animator* a = Make(c);
    auto* probe = a->object().AddComponent<IKProbe>();
    world.Step();
    EXPECT_EQ(probe->layers, (std::vector<int>{0, 2}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_TRUE(
        ApproxEqual(a->GetIKRotation(AvatarIKGoal::RightHand), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(a->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.5f);
    EXPECT_EQ(a->GetIKHintPosition(AvatarIKHint::LeftElbow), Vector3(0, 1, 0));
    EXPECT_EQ(a->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 1);

    // With the probe off nothing sets the weights again, so the reset before each IK pass becomes
    // visible.
    probe->SetEnabled(false);
    world.Step();
    EXPECT_EQ(probe->layers.size(), 2u) << "a disabled receiver is not called";
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0) << "goals hold for one frame";
}

// Freezes the animator first by time scale and then by disabling, and checks after each that it
// goes on from the time it had.
TEST_F(AnimatorTest, TimeScaleZeroAndDisablingFreezeIt) {
    Animator* a = Make(TwoStates({}, AtExitTime("Idle", "Go", 0.5f)));
    world.Step(0.25f);
    world.time().timeScale = 0;
    world.RunFrames(10, 0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));

    // The time scale is still 0 here, so the 0.125 that turns 0.25 into 0.375 can only be unscaled
    // time.
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    world.Step(0.125f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f) << "unscaled mode runs in real time";

    // Time runs again from here, so what stops the animator next is being disabled. Keeping its
    // state lets the 0.375 survive that.
    world.time().timeScale = 1;
    a->keepAnimatorStateOnDisable = true;
    a->SetEnabled(false);
    world.RunFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
    a->SetEnabled(true);
    world.Step(0.25f);
    // 0.375 + 0.25 = 0.625, which is past the exit time of 0.5.
    EXPECT_TRUE(a->IsInState("Go"));
}

TEST_F(AnimatorTest, ReactivationStartsOverUnlessAskedToKeepState) {
    // The condition Speed < 0 holds neither for the default 2 nor for 5, so a return to Idle can
    // only come from the restart.
    for (bool keep : {false, true}) {
        Animator* a =
            Make(TwoStates({{"Speed", AnimatorParameterKind::Float, 2}},
                           Transition("Go", "Idle", {{"Speed", AnimatorConditionMode::Less, 0}})));
        a->keepAnimatorStateOnDisable = keep;
        world.Step();
        a->Play("Go");
        a->SetFloat("Speed", 5);
        world.Step();
        // Switched off and on with no step between, so the restart may not depend on a frame
        // passing while the object is inactive.
        a->object().SetActive(false);
        a->object().SetActive(true);
        world.Step();
        EXPECT_EQ(a->currentStateName(), keep ? "Go" : "Idle") << keep;
        EXPECT_EQ(a->GetFloat("Speed"), keep ? 5 : 2) << keep;
    }
}

// Replaces the animator's controller from inside a state's enter moment, while the old
// controller's moments are still being delivered.
struct SwapsController : StateMachineBehaviour {
    std::shared_ptr<AnimatorController> next;
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        // Moving from next leaves it null, so one assigned controller is swapped in at most once.
        if (!next) return;
        a.controller = std::move(next);
        // Comes last, after the new controller is in place; no member of this behaviour is touched
        // after it.
        a.Rebind();
    }
};

// Destroys the animated object from inside its own enter moment, with another behaviour of the
// same state still waiting its turn.
struct DestroysObject : StateMachineBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        a.world().Destroy(&a.object());
    }
};

// In both controllers the disruptive behaviour stands before a Recorder, so the animator has
// moments left to deliver when the change happens.
TEST_F(AnimatorTest, BehaviourMayRebindOrDestroyItsAnimator) {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterStateBehaviour<SwapsController>("AnimTestSwap");
        RegisterStateBehaviour<DestroysObject>("AnimTestDestroy");
    });
    auto fresh = std::make_shared<AnimatorController>();
    fresh->layers.resize(1);
    fresh->layers[0].stateMachine.states = {State("Fresh", 1, {Recorder("F")})};
    auto swapping = std::make_shared<AnimatorController>();
    swapping->layers.resize(1);
    swapping->layers[0].stateMachine.states = {
        State("Old", 1, {{"AnimTestSwap", {}}, Recorder("O")})};

    Animator* a = Make(swapping);
    // Has to be set before the first Step, in which Old is entered; with next empty the behaviour
    // returns without swapping.
    a->GetBehaviour<SwapsController>()->next = fresh;
    world.Step();
    EXPECT_TRUE(a->IsInState("Fresh"));
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"F enter Fresh"}))
        << "the old controller's remaining moments are dropped";

    auto doomed = std::make_shared<AnimatorController>();
    doomed->layers.resize(1);
    doomed->layers[0].stateMachine.states = {
        State("Last", 1, {{"AnimTestDestroy", {}}, Recorder("L")})};
    Make(doomed, "Doomed");
    // Reaching the check without a crash is part of the test; the object must be gone after two
    // frames.
    world.RunFrames(2);
    EXPECT_EQ(world.FindByPath("Doomed"), nullptr);
}

// Adds a second World that reads its content from a temporary directory, so controllers go through
// the real JSON loading.
class AnimatorContentTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("reelcraft-animator-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "assets");
        WorldOptions options;
        options.contentDir = dir;
        content = std::make_unique<World>(std::move(options));
    }
    void TearDown() override {
        // The content world goes first, then the fixture's world is made current again, and the
        // directory is removed once no world reads from it.
        content.reset();
        world.MakeCurrent();
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir / name) << text;
    }
    std::filesystem::path dir;
    std::unique_ptr<World> content;
};

TEST_F(AnimatorContentTest, SceneAnimatorReadsItsControllerAsset) {
    // The condition gives just a parameter and the second transition just an exitTime, so the
    // defaults for what is left out are tested too.
    Write("assets/rod.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Cast", "kind": "Bool", "default": true},
                       {"name": "Bend", "kind": "Float", "default": 0.5}],
        "layers": [{"name": "Base Layer", "stateMachine": {
            "defaultState": "Idle",
            "states": [{"name": "Idle", "behaviours": [{"type": "AnimTestRecorder", "fields": {"label": "I"}}]},
                       {"name": "Cast", "length": 0.5}],
            "transitions": [{"from": "Idle", "to": "Cast", "conditions": [{"parameter": "Cast"}]},
                            {"from": "Cast", "to": "Idle", "exitTime": 1}]}}]}})");
    const Json scene = Json::parse(R"({"objects": [{"id": "rod", "name": "Rod", "components": [
        {"type": "Animator", "fields": {"controller": "assets/rod.json"}}]}]})");
    SceneReadResult result = content->content().ReadDocument(scene, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    content->WakeStaged(result.roots);
    // Added after waking but before the first Step, which is when Idle is entered and the recorder
    // needs it.
    auto* journal = result.roots[0]->AddComponent<Journal>();
    Animator* a = result.roots[0]->GetComponent<Animator>();
    EXPECT_EQ(a->GetFloat("Bend"), 0.5f);
    content->Step(0.25f);
    EXPECT_TRUE(a->IsInState("Cast")) << "the bool defaulted to true";
    // One step both enters Idle and leaves it. Cast has no recorder, so its enter leaves no line.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"I enter Idle", "I exit Idle"}));
    // Cast lasts 0.5 seconds, which is two steps of 0.25.
    content->RunFrames(2, 0.25f);
    EXPECT_TRUE(a->IsInState("Idle")) << "exitTime alone turns the exit time on";
}

// An unregistered behaviour type deep in the file must fail the whole load with a null result, and
// the error must spell out the path from file to field, outermost first.
TEST_F(AnimatorContentTest, BadControllerIsRefusedNamingFileAndField) {
    Write("assets/bad.json",
          R"({"type": "AnimatorController", "fields": {"layers": [{"stateMachine":
        {"states": [{"name": "Idle", "behaviours": [{"type": "Nope"}]}]}}]}})");
    std::string error;
    auto loaded = content->assets().Load<AnimatorController>("assets/bad.json",
                                                             content->runtimeContext(), error);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(error,
              "assets/bad.json: field layers: [0]: stateMachine: states: [0]: behaviours: [0]: "
              "unknown state behaviour type \"Nope\"");
}

}  // namespace
}  // namespace engine
