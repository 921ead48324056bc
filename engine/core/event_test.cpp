// Event bindings read from scene documents: each kind fires, a bad one is refused at load naming
// the file, the object and the event, and a raise survives handlers that rewire the event and
// targets that are gone.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/core/event_binding.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Serves as both the source that raises events and the target that records them. The counters add
// up instead of being overwritten, so a test can tell from a total which calls ran and how often.
struct Probe : Component {
    bool flag = false;
    float level = 0;
    int hits = 0;
    std::string note;
    Event onFire;
    // Declares its kind, which lets dynamic bindings resolve on it; onFire declares none and so
    // refuses them.
    Event onToggle{EventValueKind::Bool};
    Event onSlide{EventValueKind::Float};

    void Hit(int amount) { hits += amount; }
    void Take(float value) { level += value; }
    // Handlers that rewire the event raising them.
    void AddHit() {
        BindingSpec spec;
        spec.target = &object();
        spec.component = "EventProbe";
        spec.operation = "Hit";
        // Far larger than the amounts the scenes use, so a total such as 101 shows at once that
        // the added binding ran.
        spec.argument = 100;
        std::string error;
        EXPECT_TRUE(Bind(onFire, spec, world().runtimeContext(), error)) << error;
    }
    // Drops the list that holds the binding now running, which survives only because the raise
    // keeps its own reference to it.
    void Unwire() { onFire.ClearBindings(); }
};

class EventTest : public ::testing::Test {
protected:
    // Declared before the world, so it is built first and destroyed last.
    CapturingLog log;
    World world;

    void SetUp() override {
        // SetUp runs before each test, but the registry is shared by them all, so the type is
        // registered only once.
        static std::once_flag once;
        std::call_once(once, [] {
            TypeRegistry()
                .RegisterComponent<Probe>("EventProbe")
                .Field("flag", &Probe::flag)
                .Field("level", &Probe::level)
                .State("hits", &Probe::hits)
                .Field("note", &Probe::note)
                .Field("onFire", &Probe::onFire)
                .Field("onToggle", &Probe::onToggle)
                .Field("onSlide", &Probe::onSlide)
                .Operation("Hit", &Probe::Hit)
                .Operation("Take", &Probe::Take)
                .Operation("AddHit", &Probe::AddHit)
                .Operation("Unwire", &Probe::Unwire);
        });
    }

    // A scene of a source whose events are `events`, a probe, a panel and a doomed object.
    std::string Read(const std::string& events) {
        // The source comes first and refers to objects further down, so these scenes also need
        // references to later ids to resolve.
        const std::string text = R"({"objects": [
            {"id": "src", "name": "Source", "components": [{"type": "EventProbe", "fields": )" +
                                 events + R"(}]},
            {"id": "probe", "name": "Probe", "components": [{"type": "EventProbe"}]},
            {"id": "panel", "name": "Panel", "position": [9, 9, 9]},
            {"id": "doomed", "name": "Doomed", "components": [{"type": "EventProbe"}]}]})";
        SceneReadResult result =
            world.content().ReadDocument(nlohmann::json::parse(text), "scenes/t.json");
        // Only a scene that was read whole is woken. A refused one hands back the reader's error,
        // so a test can compare the full message.
        if (result.ok) world.WakeStaged(result.roots);
        return result.ok ? "" : result.error;
    }
    // The path must name an object that exists: the result of the search is used unchecked.
    Probe* ProbeAt(const char* path) { return world.FindByPath(path)->GetComponent<Probe>(); }
};

// One scene holds the three forms of binding, fixed and dynamic, so the raises below also show
// that bindings on the same target do not disturb each other.
TEST_F(EventTest, EachKindOfBindingFiresAndDumpsAsAuthored) {
    ASSERT_EQ(Read(R"({
        "onFire": [
            {"target": "probe", "component": "EventProbe", "operation": "Hit", "argument": 4},
            {"target": "panel", "operation": "SetActive", "argument": false},
            {"target": "panel", "operation": "SetLocalPosition", "argument": [1, 2, 3]},
            {"target": "panel", "operation": "SetLocalScale", "argument": [2, 3, 4]},
            {"target": "probe", "set": "EventProbe.note", "value": "fired"},
            {"target": "doomed", "operation": "Destroy"}],
        "onToggle": [
            {"target": "probe", "set": "EventProbe.flag", "dynamic": true},
            {"target": "panel", "operation": "SetActive", "dynamic": true}],
        "onSlide": [
            {"target": "probe", "component": "EventProbe", "operation": "Take", "dynamic": true},
            {"target": "probe", "set": "EventProbe.level", "dynamic": true}]})"),
              "");
    Probe* source = ProbeAt("Source");
    Probe* probe = ProbeAt("Probe");
    Object* panel = world.FindByPath("Panel");
    // Kept as a Ref, not a pointer, so that it can be asked after the raise whether the object is
    // gone.
    Ref<Object> doomed = world.FindByPath("Doomed");

    source->onFire.Raise();
    EXPECT_EQ(probe->hits, 4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(panel->transform().localScale(), Vector3(2, 3, 4));
    EXPECT_EQ(probe->note, "fired");
    EXPECT_FALSE(doomed) << "Destroy takes the object at once";

    // One value reaches both dynamic bindings, the field and the panel. The panel was hidden by
    // onFire above, so seeing it active proves that the toggle showed it.
    source->onToggle.Raise(EventValue(true));
    EXPECT_TRUE(probe->flag);
    EXPECT_TRUE(panel->activeSelf()) << "a toggle shows the panel by its own value";
    source->onToggle.Raise(EventValue(false));
    EXPECT_FALSE(probe->flag);
    EXPECT_FALSE(panel->activeSelf());

    // The operation adds 0.25 to a level of 0, then the field set overwrites it with 0.25; an
    // operation run after the set would leave 0.5.
    source->onSlide.Raise(EventValue(0.25f));
    EXPECT_FLOAT_EQ(probe->level, 0.25f);

    // The dump names targets "Probe" and "Panel", not by the ids "probe" and "panel" the scene
    // used; the rest comes back as authored.
    EXPECT_EQ(WriteValue(source->onToggle), nlohmann::json::parse(R"([
        {"target": "Probe", "set": "EventProbe.flag", "dynamic": true},
        {"target": "Panel", "operation": "SetActive", "dynamic": true}])"));
    // Entry 0 is the operation with its "argument" and entry 4 the field set with its "value", so
    // both fixed forms are checked.
    EXPECT_EQ(WriteValue(source->onFire)[0], nlohmann::json::parse(R"(
        {"target": "Probe", "component": "EventProbe", "operation": "Hit", "argument": 4})"));
    EXPECT_EQ(WriteValue(source->onFire)[4], nlohmann::json::parse(R"(
        {"target": "Probe", "set": "EventProbe.note", "value": "fired"})"));
    // Nothing was logged, so no binding failed quietly while the values above happened to match.
    EXPECT_TRUE(log.lines().empty());
}

// Each case breaks one rule and expects the whole message, so a change of wording in the resolver
// or the reader shows up here.
TEST_F(EventTest, ABadBindingIsRefusedAtLoadNamingTheFileTheObjectAndTheEvent) {
    struct Case {
        const char* events;
        const char* expected;  // after "scenes/t.json: object 'src': field 'EventProbe.<event>': "
    };
    // The third case has two bad bindings and expects only [0], since reading stops at the first
    // error. The last two pair a declared kind with something that cannot take it: a bool for an
    // operation on a float, and a float for a bool field.
    const Case cases[] = {
        {R"({"onFire": [{"target": "probe", "component": "Nope", "operation": "Hit"}]})",
         "onFire': [0]: unknown component type \"Nope\""},
        {R"({"onFire": [{"target": "panel", "component": "EventProbe", "operation": "Hit",
             "argument": 1}]})",
         "onFire': [0]: the target 'Panel' has no EventProbe"},
        {R"({"onFire": [{"target": "probe", "operation": "Hit", "argument": 1},
                        {"target": "probe", "component": "EventProbe", "operation": "Jump"}]})",
         "onFire': [0]: an object has no operation \"Hit\" (SetActive, Destroy, SetLocalPosition, "
         "SetLocalScale); a component's operation needs \"component\""},
        {R"({"onFire": [{"target": "probe", "component": "EventProbe", "operation": "Jump"}]})",
         "onFire': [0]: EventProbe has no operation \"Jump\""},
        {R"({"onFire": [{"target": "probe", "set": "EventProbe.size", "value": 1}]})",
         "onFire': [0]: EventProbe has no field \"size\""},
        {R"({"onFire": [{"target": "probe", "set": "EventProbe.hits", "value": 1}]})",
         "onFire': [0]: EventProbe.hits: run-time state, not a scene field"},
        {R"({"onFire": [{"target": "probe", "set": "flag", "value": true}]})",
         "onFire': [0]: \"set\" is \"<Component>.<field>\", not \"flag\""},
        {R"({"onFire": [{"target": "probe", "component": "EventProbe", "operation": "Hit",
             "argument": "four"}]})",
         "onFire': [0]: EventProbe.Hit: expected an integer, found a string"},
        {R"({"onFire": [{"target": "probe", "component": "EventProbe", "operation": "Hit"}]})",
         "onFire': [0]: EventProbe.Hit: expects 1 argument(s), got 0"},
        {R"({"onFire": [{"target": "probe", "set": "EventProbe.flag", "value": 1}]})",
         "onFire': [0]: EventProbe.flag: value: expected true or false, found an integer"},
        {R"({"onFire": [{"target": "probe", "set": "EventProbe.flag"}]})",
         "onFire': [0]: \"set\" needs a \"value\", or \"dynamic\": true"},
        {R"({"onFire": [{"target": "panel", "operation": "SetActive", "argument": "no"}]})",
         "onFire': [0]: SetActive: argument: expected true or false, found a string"},
        {R"({"onFire": [{"target": "panel", "operation": "SetLocalScale", "argument": [1, 2]}]})",
         "onFire': [0]: SetLocalScale: argument: expected an array of 3 numbers, found an array"},
        {R"({"onFire": [{"target": "panel", "operation": "SetActive", "argument": true,
             "delay": 1}]})",
         "onFire': [0]: unknown key \"delay\""},
        {R"({"onFire": [{"target": "ghost", "operation": "Destroy"}]})",
         "onFire': [0]: refers to the unknown object id \"ghost\""},
        {R"({"onFire": [{"target": "panel", "operation": "SetActive", "dynamic": true}]})",
         "onFire': [0]: this event passes no value, so no binding of it can be \"dynamic\""},
        {R"({"onToggle": [{"target": "probe", "component": "EventProbe", "operation": "Take",
             "dynamic": true}]})",
         "onToggle': [0]: EventProbe.Take: its argument cannot take a boolean"},
        {R"({"onSlide": [{"target": "probe", "set": "EventProbe.flag", "dynamic": true}]})",
         "onSlide': [0]: EventProbe.flag: the field cannot take a number"},
    };
    for (const Case& c : cases) {
        // The expected text starts in the middle of the quoted field name: "EventProbe." is joined
        // with "onFire': [0]: ..." to give the full message.
        EXPECT_EQ(Read(c.events),
                  std::string("scenes/t.json: object 'src': field 'EventProbe.") + c.expected)
            << c.events;
        // All the cases share one world, so objects left by a refused read would also be there for
        // the next case.
        EXPECT_TRUE(world.roots().empty()) << "a refused read leaves nothing behind";
    }
}

// Covers three ways of changing the list during a raise: a binding that adds one, a binding that
// clears them all, and a listener that adds a listener.
TEST_F(EventTest, AHandlerThatRewiresTheEventWhileRaisedRunsOnTheLiveList) {
    ASSERT_EQ(Read(R"({"onFire": [
        {"target": "src", "component": "EventProbe", "operation": "AddHit"},
        {"target": "src", "component": "EventProbe", "operation": "Hit", "argument": 1}]})"),
              "");
    Probe* source = ProbeAt("Source");
    // The binding added while raised runs in this raise (after Hit 1), so the walk saw the grown
    // list, not a copy; the list reallocates under the running entry.
    source->onFire.Raise();
    // Hit 1 plus the added Hit 100. A walk over a copy would have stopped at 1.
    EXPECT_EQ(source->hits, 101);
    // The two authored bindings and the one that AddHit appended.
    EXPECT_EQ(source->onFire.bindingCount(), 3u);

    // Cleared by its first handler: that handler finishes, the rest of the list does not run.
    BindingSpec unwire;
    unwire.target = &source->object();
    unwire.component = "EventProbe";
    unwire.operation = "Unwire";
    // Empties the three bindings left from the first half, so that Unwire comes first in the new
    // list.
    source->onFire.ClearBindings();
    std::string error;
    ASSERT_TRUE(Bind(source->onFire, unwire, world.runtimeContext(), error)) << error;
    // Called directly, not through the event, to place a Hit 100 behind Unwire.
    source->AddHit();
    source->onFire.Raise();
    // Still 101: had the walk gone on to the Hit behind Unwire, this would be 201.
    EXPECT_EQ(source->hits, 101);
    EXPECT_EQ(source->onFire.bindingCount(), 0u);

    // Code listeners follow the same rule.
    int heard = 0;
    // The bindings were cleared above, so only listeners run here. The first adds 1 and appends a
    // second, which adds 10 in the same raise, giving 11.
    source->onFire.AddListener([&] {
        ++heard;
        source->onFire.AddListener([&] { heard += 10; });
    });
    source->onFire.Raise();
    EXPECT_EQ(heard, 11);
}

// Breaks targets in two ways, by destroying a whole object and by destroying only a component, and
// puts a working binding last to show that the raise gets that far.
TEST_F(EventTest, ARaiseAfterItsTargetIsGoneReportsItAndGoesOn) {
    ASSERT_EQ(Read(R"({"onFire": [
        {"target": "doomed", "component": "EventProbe", "operation": "Hit", "argument": 2},
        {"target": "doomed", "operation": "SetActive", "argument": false},
        {"target": "probe", "component": "EventProbe", "operation": "Hit", "argument": 5},
        {"target": "src", "component": "EventProbe", "operation": "Hit", "argument": 3}]})"),
              "");
    Probe* source = ProbeAt("Source");
    Object* probeObject = world.FindByPath("Probe");
    world.Destroy(world.FindByPath("Doomed"));
    // The object stays, so its binding gets past the target check in Fire and fails at the
    // component search instead. That is why it is logged as an error that can name the object.
    world.Destroy(probeObject->GetComponent<Probe>());
    source->onFire.Raise();
    // Only the last binding, Hit 3, found its target.
    EXPECT_EQ(source->hits, 3);
    // The object can no longer be asked for its name, so the message uses the label kept in the
    // binding.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event target of EventProbe.Hit is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event target of SetActive is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Event target 'Probe' has no EventProbe"));

    // A new component of the type on the same object is found by type at the next raise.
    Probe* replacement = probeObject->AddComponent<Probe>();
    source->onFire.Raise();
    // The replacement starts from 0 and gets the authored Hit 5, though the binding was resolved
    // against the component it replaced.
    EXPECT_EQ(replacement->hits, 5);
    // Hit 3 has now run in both raises.
    EXPECT_EQ(source->hits, 6);
}

}  // namespace
}  // namespace engine
