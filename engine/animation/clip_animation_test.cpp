// The clip player: events calling operations by name, clip ends, queued clips, cross-fades and
// what freezes it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/animation/register_animation.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Keeps each call as text in the order it arrives, so a test can compare order and arguments in
// one check. An empty list proves that no event got through.
struct Footsteps : Component {
    std::vector<std::string> heard;
    void Step(int foot) { heard.push_back("step " + std::to_string(foot)); }
    void Land() { heard.push_back("land"); }
};

// Shares the operation name Step with Footsteps but has no Land. That lets tests tell a call to
// every component from a call to a named one, and gives them an operation this type lacks.
struct Echo : Component {
    int steps = 0;
    void Step(int) { ++steps; }
};

// Switches clips from inside an event.
struct Switcher : Component {
    // Calls back into the player while it is still firing the events of Advance. It needs a
    // ClipAnimation on the same object, since the result of GetComponent is used without a check.
    void Switch() { GetComponent<ClipAnimation>()->Play("Idle"); }
};

// Leaves target and component at their defaults, so the event goes to the clip's own object. A
// nullptr argument becomes JSON null, which means a call without arguments, while 0 is a real
// argument.
AnimationEvent At(float time, std::string operation, Json argument) {
    AnimationEvent e;
    e.time = time;
    e.operation = std::move(operation);
    e.argument = std::move(argument);
    return e;
}

// Speed stays at 1 and there are no curves, so clip time equals the scaled time stepped by the
// test.
AnimationClip Clip(std::string name, float length, bool loop = false,
                   std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

class ClipAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureEngineTypesRegistered();
        static std::once_flag once;
        // SetUp runs for every test but the type registry lasts for the whole process, so these
        // types are registered only once. The ClipTest names are the ones the scene documents
        // below use.
        std::call_once(once, [] {
            TypeRegistry()
                .RegisterComponent<Footsteps>("ClipTestFootsteps")
                .Operation("Step", &Footsteps::Step)
                .Operation("Land", &Footsteps::Land);
            TypeRegistry().RegisterComponent<Echo>("ClipTestEcho").Operation("Step", &Echo::Step);
            TypeRegistry()
                .RegisterComponent<Switcher>("ClipTestSwitcher")
                .Operation("Switch", &Switcher::Switch);
        });
        Object* o = world.CreateObject("Enemy");
        feet = o->AddComponent<Footsteps>();
        anim = o->AddComponent<ClipAnimation>();
        // The tests count on these lengths and event times. Walk has an event at the start of its
        // pass, Jump has one exactly at its end, and Idle and Attack have none, so they add
        // nothing to what is heard.
        anim->clips = {
            Clip("Walk", 1, true, {At(0, "Step", 0), At(0.5f, "Step", 1)}),
            Clip("Jump", 0.5f, false, {At(0.5f, "Land", nullptr)}),
            Clip("Idle", 1, true),
            Clip("Attack", 0.25f),
        };
    }

    // Declared before the world, so it is destroyed after it. The two pointers below do not own
    // their components, which belong to the world's object.
    CapturingLog log;
    World world;
    Footsteps* feet = nullptr;
    ClipAnimation* anim = nullptr;
};

// Quarter seconds add up exactly in binary, so the frames land on 0.5 and 1.0 without rounding.
// The first frame covers 0 to 0.25 including 0, the second reaches 0.5. The last step runs from 0
// to 0.5 of the second pass and fires both events again, which gives Echo its four calls.
TEST_F(ClipAnimationTest, EventsCallTheOperationOnEveryComponentThatHasIt) {
    auto* echo = anim->object().AddComponent<Echo>();
    anim->Play("Walk");
    world.Step(0.25f);
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"step 0"}));
    world.Step(0.25f);
    world.Step(0.25f);
    world.Step(0.25f);  // lands exactly on the loop point: the next pass's 0 is still due
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"step 0", "step 1"}));
    world.Step(0.5f);
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"step 0", "step 1", "step 0", "step 1"}));
    EXPECT_EQ(echo->steps, 4);
    EXPECT_TRUE(anim->IsPlaying("Walk")) << "a looping clip keeps playing";
    EXPECT_TRUE(log.lines().empty());
}

// The second frame would reach 0.6, past the length of 0.5, yet the event at exactly 0.5 must
// still fire. The third frame shows that a stopped clip does not fire it again.
TEST_F(ClipAnimationTest, NonLoopingClipFiresItsEndEventAndStops) {
    anim->Play("Jump");
    world.Step(0.3f);
    EXPECT_TRUE(anim->isPlaying());
    world.Step(0.3f);
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"land"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentClipName(), "");
    world.Step(0.3f);
    EXPECT_EQ(feet->heard.size(), 1u);
}

// Attack lasts 0.25 s, so after 0.4 s the remaining 0.15 s goes to Jump. Another 0.4 s takes Jump
// past its end at 0.5, which fires Land and starts Idle. Idle loops, so the Attack queued behind
// it waits until Play clears the queue.
TEST_F(ClipAnimationTest, QueuedClipsPlayInOrderAfterTheCurrentOneEnds) {
    anim->PlayQueued("Attack");  // nothing plays: at once
    anim->PlayQueued("Jump");
    anim->PlayQueued("Idle");
    EXPECT_EQ(anim->currentClipName(), "Attack");
    world.Step(0.2f);
    EXPECT_EQ(anim->currentClipName(), "Attack");
    world.Step(0.2f);
    EXPECT_EQ(anim->currentClipName(), "Jump");
    EXPECT_NEAR(anim->ClipTime("Jump"), 0.15f, 1e-5f) << "the rest of the frame goes on";
    world.Step(0.4f);
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"land"}));
    EXPECT_EQ(anim->currentClipName(), "Idle");
    anim->PlayQueued("Attack");
    world.RunFrames(10, 0.5f);
    EXPECT_EQ(anim->currentClipName(), "Idle") << "nothing ends a looping clip";
    anim->Play("Walk");
    EXPECT_EQ(anim->queuedCount(), 0) << "playing drops the queue";
}

// The default fade lasts 0.3 s. After 0.2 s Idle weighs about 0.67 and Walk about 0.33, and after
// 0.4 s Walk has stopped. Walk goes from 0.35 to 0.55 in the first of these frames, passing its
// event at 0.5 silently.
TEST_F(ClipAnimationTest, CrossFadeLetsTheOldClipFadeOutWithoutEvents) {
    anim->Play("Walk");
    world.Step(0.25f);
    anim->Play("Walk");  // asked every frame: keeps going
    world.Step(0.1f);
    EXPECT_NEAR(anim->ClipTime("Walk"), 0.35f, 1e-5f);
    anim->CrossFade("Idle");
    world.Step(0.2f);
    EXPECT_TRUE(anim->IsPlaying("Walk"));
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_NEAR(anim->ClipWeight("Idle") + anim->ClipWeight("Walk"), 1.0f, 1e-5f);
    world.Step(0.2f);
    EXPECT_FALSE(anim->IsPlaying("Walk"));
    EXPECT_EQ(feet->heard, (std::vector<std::string>{"step 0"}))
        << "the 0.5 step passed while fading";
}

// A frame of zero scaled time must not use up the event at time 0. Neither freeze moves the clip,
// so the first real frame after both still fires it, exactly once.
TEST_F(ClipAnimationTest, TimeScaleZeroAndDisablingFreezeIt) {
    anim->Play("Walk");
    world.time().timeScale = 0;
    world.RunFrames(5, 0.25f);
    EXPECT_EQ(anim->ClipTime("Walk"), 0);
    EXPECT_TRUE(feet->heard.empty()) << "time 0 is not passed until time moves";
    world.time().timeScale = 1;
    anim->SetEnabled(false);
    world.RunFrames(5, 0.25f);
    EXPECT_EQ(anim->ClipTime("Walk"), 0);
    anim->SetEnabled(true);
    world.Step(0.25f);
    EXPECT_EQ(feet->heard.size(), 1u);
}

// Both events fall within the one 0.5 s frame. Switch at 0.1 changes the playing clip, so Land at
// 0.2 must be dropped although the frame's time had passed it.
TEST_F(ClipAnimationTest, AnEventThatSwitchesClipsEndsThatFramesEvents) {
    anim->object().AddComponent<Switcher>();
    anim->clips.push_back(
        Clip("Reel", 1, false, {At(0.1f, "Switch", nullptr), At(0.2f, "Land", nullptr)}));
    anim->Play("Reel");
    world.Step(0.5f);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_TRUE(feet->heard.empty());
}

// Play and CrossFade share one warning per missing name, so two failed calls log one line. Wave
// loops every 0.1 s and passes its event again and again, but the missing receiver is also logged
// once.
TEST_F(ClipAnimationTest, UnknownNamesAndMissingReceiversAreReportedOnce) {
    EXPECT_FALSE(anim->Play("Run"));
    EXPECT_FALSE(anim->CrossFade("Run"));
    anim->clips.push_back(Clip("Wave", 0.1f, true, {At(0.05f, "Nobody", nullptr)}));
    anim->Play("Wave");
    world.RunFrames(5, 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ClipAnimation on 'Enemy': no clip named 'Run'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "'Enemy': animation event 'Nobody' of clip 'Wave' has no receiver"),
              1);
}

TEST_F(ClipAnimationTest, SceneClipsPlayAutomatically) {
    const Json scene = Json::parse(R"({"objects": [{"name": "Pointer", "components": [
        {"type": "ClipTestFootsteps"},
        {"type": "ClipAnimation", "fields": {"clip": "Swing", "clips": [
            {"name": "Swing", "length": 1, "loop": true,
             "events": [{"time": 0.5, "operation": "Step", "argument": 7}]}]}}]}]})");
    SceneReadResult result = world.content().ReadDocument(scene, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    // Reading only stages the objects; waking them is what lets the default clip start, as no test
    // code calls Play here. The frame ends exactly on the event's time, which counts as passed.
    world.WakeStaged(result.roots);
    world.Step(0.5f);
    EXPECT_EQ(result.roots[0]->GetComponent<Footsteps>()->heard,
              (std::vector<std::string>{"step 7"}));
}

// Covers both ways to write a target, a plain id and an object with "ref". The first event also
// names a component type, so Counter's Echo is left out. The second names none, so any component
// of Wolf with Step receives it.
TEST_F(ClipAnimationTest, AnEventWithATargetCallsThatObjectsComponentOnly) {
    // A wolf's model child reaches a counter elsewhere and its owner's echo, not its own feet.
    const Json scene = Json::parse(R"({"objects": [
        {"id": "counter", "name": "Counter", "components": [
            {"type": "ClipTestFootsteps"}, {"type": "ClipTestEcho"}]},
        {"id": "wolf", "name": "Wolf", "components": [{"type": "ClipTestEcho"}],
         "children": [{"name": "Model", "components": [
            {"type": "ClipTestFootsteps"},
            {"type": "ClipAnimation", "fields": {"clip": "Death", "clips": [
                {"name": "Death", "length": 1, "events": [
                    {"time": 0.2, "operation": "Step", "argument": 3,
                     "target": "counter", "component": "ClipTestFootsteps"},
                    {"time": 0.4, "operation": "Step", "argument": 4,
                     "target": {"ref": "wolf"}}]}]}}]}]}]})");
    SceneReadResult result = world.content().ReadDocument(scene, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    world.WakeStaged(result.roots);
    Object* counter = result.roots[0];
    Object* wolf = result.roots[1];
    world.Step(0.5f);
    EXPECT_EQ(counter->GetComponent<Footsteps>()->heard, (std::vector<std::string>{"step 3"}));
    EXPECT_EQ(counter->GetComponent<Echo>()->steps, 0) << "only the named component";
    EXPECT_EQ(wolf->GetComponent<Echo>()->steps, 1);
    EXPECT_TRUE(wolf->children()[0]->GetComponent<Footsteps>()->heard.empty());
    EXPECT_TRUE(log.lines().empty());

    // A target destroyed since is reported once and skipped.
    ClipAnimation* clip = wolf->children()[0]->GetComponent<ClipAnimation>();
    world.Destroy(counter);
    clip->clips[0].loop = true;
    // Death is still playing at 0.5 s, so Play keeps its time. Four half-second frames end at 1.0,
    // 1.5, 2.0 and 2.5, so the events at 0.2 and 0.4 come up in the second and fourth. The lost
    // target is logged once, while Wolf's Echo goes from 1 to 3.
    clip->Play("Death");
    world.RunFrames(4, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "'Wolf/Model': animation event 'Step' of clip 'Death' has lost its target"),
              1);
    EXPECT_EQ(wolf->GetComponent<Echo>()->steps, 3);
}

// A bad binding fails the whole read instead of waiting for the event to fire. The cases are an
// unregistered type, a type without the operation, and an id that no object has.
TEST_F(ClipAnimationTest, AnEventTargetIsCheckedWhenTheSceneIsRead) {
    const struct {
        const char* event;
        const char* error;
    } cases[] = {
        {R"({"operation": "Step", "component": "NoSuchType"})", "unknown component type"},
        {R"({"operation": "Land", "component": "ClipTestEcho"})", "ClipTestEcho has no operation"},
        {R"({"operation": "Step", "target": "nobody"})", "nobody"},
    };
    for (const auto& c : cases) {
        // The event is spliced in as raw text, so each case must be a complete JSON object.
        const Json scene = Json::parse(std::string(R"({"objects": [{"name": "A", "components": [
            {"type": "ClipAnimation", "fields": {"clips": [{"name": "C", "events": [)") +
                                       c.event + "]}]}}]}]}");
        SceneReadResult result = world.content().ReadDocument(scene, "scenes/t.json");
        EXPECT_FALSE(result.ok) << c.event;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

// Curves move the clip's rect transform as it plays: a looping swing wraps with its clip and a
// stop holds it where it was; a clip that ends leaves its curve at the last key.
TEST_F(ClipAnimationTest, CurvesMoveTheAnchoredPositionLoopWithTheClipAndHoldOnStop) {
    // The values rise by 200 over 2 s, which matches the slopes of 100 in the keys, so the curve
    // is a straight line and positions can be worked out by hand. The start position of 7, 9
    // differs from the curve's values, so an untouched axis shows.
    const Json scene = Json::parse(R"({"objects": [{"name": "Pointer", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [7, 9]}},
        {"type": "ClipAnimation", "fields": {"clip": "Swing", "clips": [
            {"name": "Swing", "length": 2, "loop": true, "curves": [
              {"property": "anchoredPosition.x",
               "curve": {"keys": [[0, -100, 100, 100], [2, 100, 100, 100]]}}]},
            {"name": "Rise", "length": 1, "curves": [
              {"property": "anchoredPosition.y",
               "curve": {"keys": [[0, 0, 40, 40], [1, 40, 40, 40]]}}]}]}}]}]})");
    SceneReadResult result = world.content().ReadDocument(scene, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    world.WakeStaged(result.roots);
    auto* rect = result.roots[0]->GetComponent<RectTransform>();
    auto* clips = result.roots[0]->GetComponent<ClipAnimation>();
    struct Frame {
        float dt;
        float x;  // -100 + 100 per second of the clip, wrapping every 2 s
    };
    // Clip time runs 0.5, 1.25, then 2.25, which wraps to 0.25 and gives -100 + 25 = -75.
    for (const Frame f : {Frame{0.5f, -50}, Frame{0.75f, 25}, Frame{1.0f, -75}}) {
        world.Step(f.dt);
        EXPECT_NEAR(rect->anchoredPosition.x, f.x, 1e-3f) << f.dt;
    }
    EXPECT_EQ(rect->anchoredPosition.y, 9) << "no curve on y in this clip";
    clips->Stop();
    world.Step(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, -75, 1e-3f) << "held where the stop found it";

    // Rise has only a y curve, so x must keep the -75 left by Swing. At 0.6 s y is 0.6 * 40 = 24;
    // the next frame would reach 1.2 s but is held at the clip's length of 1.
    clips->Play("Rise");
    world.Step(0.6f);
    EXPECT_NEAR(rect->anchoredPosition.y, 24, 1e-3f);
    world.Step(0.6f);  // past its end: the last key, not 48
    EXPECT_NEAR(rect->anchoredPosition.y, 40, 1e-3f);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_NEAR(rect->anchoredPosition.x, -75, 1e-3f);

    const Json bad = Json::parse(R"({"objects": [{"name": "A", "components": [
        {"type": "ClipAnimation", "fields": {"clips": [{"name": "C", "curves": [
          {"property": "position.x", "curve": {"keys": [[0, 1]]}}]}]}}]}]})");
    SceneReadResult refused = world.content().ReadDocument(bad, "scenes/t.json");
    EXPECT_FALSE(refused.ok);
    // The document says position.x, so finding anchoredPosition.x in the error shows that the
    // message lists the accepted names.
    EXPECT_NE(refused.error.find("anchoredPosition.x"), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace engine
