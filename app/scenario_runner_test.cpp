/*
 * Runs whole scenarios from JSON text or a file and compares exit code, dump lines and error
 * lines. The first tests use the regular content folder and its engine_demo scene. The
 * ProbeScenarioTest fixture writes a temporary folder with two small scenes, whose probe component
 * makes input, timing, scene changes and field access visible in dumps. Tests that need clicks or
 * ad networks install their own hooks in the fixture's environment; without them those steps are
 * expected to fail.
 */
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario_test_support.h"

namespace app {
namespace {

// Splits at newlines. A final newline adds no empty entry, so the size equals the number of lines
// printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RunResult {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the text under the label "t.json", which is why the expected error lines begin with it. By
// default the environment has the regular content folder and no hooks.
RunResult RunText(const std::string& text, const ScenarioEnvironment& environment = {}) {
    std::ostringstream out, err;
    RunResult result;
    result.code = RunScenarioText(text, "t.json", environment, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

TEST(ScenarioRunnerTest, ExampleScenarioPrintsItsDumpLines) {
    // The example lies beside the content folder, so its path is derived from that folder's parent
    // instead of the working directory.
    const std::filesystem::path example =
        std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() /
        "docs/examples/engine-demo.json";
    std::ostringstream out, err;
    // Stops here on a failed run and shows its error output, which says more than a mismatch in
    // the lines below.
    ASSERT_EQ(RunScenarioFile(example, {}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // Times are those of 1/60 s frames: 10 frames give 0.16666667 and 40 give 0.6666667. The keys
    // of each line keep their written order, while those inside "value" come out sorted, so
    // "buildIndex" stands before "name".
    const std::vector<std::string> expected = {
        R"({"frame":0,"time":0.0,"what":"scene","value":{"buildIndex":12,"name":"engine_demo"}})",
        R"({"frame":10,"time":0.16666667,"what":"Angler/Rod.position","value":[0.5,1.0,0.0]})",
        R"({"frame":40,"time":0.6666667,"what":"Angler/Rod.position","value":[2.5,1.0,1.0]})",
        R"({"frame":40,"time":0.6666667,"what":"Canvas/Dialogs/Pause.active","value":false})",
        R"({"frame":40,"time":0.6666667,"what":"settings","value":{"Cash":250,"G_Music":0.5,"Level_Number":3}})",
        R"({"frame":40,"time":0.6666667,"what":"platform","value":{"internetReachability":"ViaLocalAreaNetwork","openedUrls":[],"quitRequested":false,"sleepTimeout":-2,"targetFrameRate":-1,"timeScale":1.0,"vibrations":0}})",
        R"({"frame":40,"time":0.6666667,"what":"log","value":[]})",
    };
    EXPECT_EQ(Lines(out.str()), expected);
}

// Runs the same text twice in one process, so state leaking from the first world into the second
// would show up as different output.
TEST(ScenarioRunnerTest, EveryRunStartsFromTheSameState) {
    const std::string text =
        R"({"scene": "engine_demo", "seed": 3, "steps": [{"seconds": 1}, {"dump": "Lake/Float"}]})";
    const RunResult first = RunText(text);
    const RunResult second = RunText(text);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(Lines(first.out).size(), 1u);
    // One second must be exactly 60 frames. Without the slack in the runner's loop, a sum just
    // under 1 would let a 61st frame run.
    EXPECT_NE(first.out.find(R"("frame":60,)"), std::string::npos) << first.out;
}

// Writes 1 and 1.0 under different keys and expects each back in its own form. If the type were
// lost on the way in or out, "Cash" and "G_Music" would print alike.
TEST(ScenarioRunnerTest, SettingsKeepIntsAndFloatsApartByTheDecimalPoint) {
    const RunResult r = RunText(
        R"({"scene": "engine_demo", "settings": {"Cash": 1, "G_Music": 1.0, "G_Sound": 0.5, "Debt": -3},
                               "steps": [{"dump": "settings"}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("value":{"Cash":1,"Debt":-3,"G_Music":1.0,"G_Sound":0.5})"),
              std::string::npos)
        << r.out;
}

// Nothing in the scene opens the dialog, so the wait runs out. The dump after it must not run,
// hence the empty output, and the message has to give the last value seen.
TEST(ScenarioRunnerTest, UntilGivesUpAfterItsTimeWithOneErrorLine) {
    const RunResult r = RunText(R"({"scene": "engine_demo", "steps": [
        {"until": "Canvas/Dialogs/Pause.active", "equals": true, "within": 0.5},
        {"dump": "scene"}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err),
              std::vector<std::string>{"t.json: step 1 (until): \"Canvas/Dialogs/Pause.active\" "
                                       "did not become true within 0.5 s: it is false"});
}

TEST(ScenarioRunnerTest, OfflinePlatformState) {
    const RunResult r =
        RunText(R"({"scene": "engine_demo", "online": false, "steps": [{"dump": "platform"}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("internetReachability":"NotReachable")"), std::string::npos);
}

// Provides a content folder with the scenes probe_a and probe_b. Scenarios here name no scene, so
// they start in probe_a, the first of the build list. Each test gets a fresh fixture, so hooks set
// in one do not reach another.
class ProbeScenarioTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the probe's type is known before any scene
    // that uses it is read.
    static void SetUpTestSuite() { testing::RegisterProbe(); }

    ProbeScenarioTest()
        : content_("runner", {{"probe_a", testing::kProbeScene},
                              {"probe_b", R"({"objects": [{"name": "Harbour"}]})"}}) {
        environment_.contentDir = content_.dir();
    }

    // Takes the steps as JSON objects separated by commas and puts them into the array unchanged.
    RunResult RunProbe(const std::string& steps) {
        return RunText(R"({"steps": [)" + steps + "]}", environment_);
    }

    testing::TempContent content_;
    ScenarioEnvironment environment_;
};

// The probe counts what it sees per frame. Fire1 is held for 3 of 5 frames and must count 3; the
// tapped key must count as one press although 2 frames follow it; the axis value must arrive
// unchanged.
TEST_F(ProbeScenarioTest, InputStepsReachTheGameFromTheNextFrame) {
    const RunResult r = RunProbe(R"(
        {"hold": "Fire1"}, {"frames": 3}, {"release": "Fire1"}, {"frames": 2},
        {"key": "Tab"}, {"frames": 2},
        {"axis": "Horizontal", "value": 0.5}, {"frames": 1},
        {"dump": "Probe#ScenarioProbe.fireFrames"}, {"dump": "Probe#ScenarioProbe.tabDowns"},
        {"dump": "Probe#ScenarioProbe.horizontal"})");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("value":3})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("value":1})"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("value":0.5})"), std::string::npos) << lines[2];
}

// Arm(5) makes the flag turn true on the fifth frame, well before the 1 s limit, so the wait must
// stop at frame 5. The second condition already holds and may not cost a frame, which is why both
// dumps show the same frame and time.
TEST_F(ProbeScenarioTest, UntilStopsOnTheFrameTheValueArrives) {
    const RunResult r = RunProbe(R"(
        {"call": "Probe#ScenarioProbe.Arm", "args": [5]},
        {"until": "Probe#ScenarioProbe.armed", "equals": true, "within": 1},
        {"dump": "Probe#ScenarioProbe.ticks"},
        {"until": "Probe#ScenarioProbe.speed", "equals": 0.25},
        {"dump": "Probe#ScenarioProbe.ticks"})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            R"({"frame":5,"time":0.083333336,"what":"Probe#ScenarioProbe.ticks","value":5})",
            R"({"frame":5,"time":0.083333336,"what":"Probe#ScenarioProbe.ticks","value":5})"}));
}

// "Harbour" exists only in probe_b, so the path cannot be resolved at first. The wait must treat
// that as "not yet" instead of failing. The probe switches scenes after 3 frames, and the
// condition is met at frame 3.
TEST_F(ProbeScenarioTest, UntilWaitsForObjectsOfASceneStillToLoad) {
    const RunResult r = RunProbe(R"(
        {"set": "Probe#ScenarioProbe.nextScene", "value": "probe_b"},
        {"call": "Probe#ScenarioProbe.Arm", "args": [3]},
        {"until": "Harbour.active", "equals": true, "within": 1},
        {"dump": "scene"})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        R"({"frame":3,"time":0.050000004,"what":"scene","value":{"buildIndex":1,"name":"probe_b"}})"
        "\n");
}

// The dump straight after the load step still shows probe_a at frame 0; one frame later probe_b is
// active. An immediate load would already show probe_b in the first line.
TEST_F(ProbeScenarioTest, LoadStepAppliesAtTheEndOfTheNextFrame) {
    const RunResult r = RunProbe(R"(
        {"load": "probe_b"}, {"dump": "scene"}, {"frames": 1}, {"dump": "scene"})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            R"({"frame":0,"time":0.0,"what":"scene","value":{"buildIndex":0,"name":"probe_a"}})",
            R"({"frame":1,"time":0.016666668,"what":"scene","value":{"buildIndex":1,"name":"probe_b"}})"}));

    // Harbour is an object in probe_b, not a scene, so the load is refused at once and the message
    // lists the scenes that exist.
    const RunResult unknown = RunProbe(R"({"load": "Harbour"})");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("t.json: step 1 (load): scene \"Harbour\" is not in the build list "
                               "(scenes: probe_a, probe_b)"),
              std::string::npos)
        << unknown.err;
}

// Index 1 is the second loot entry, "pike": only its weight is written, and the dump must show the
// name untouched. The speed has to print as 0.1 without stray digits. Clearing the active flag
// must also show in activeInHierarchy.
TEST_F(ProbeScenarioTest, FieldsReadAndWriteThroughNestedRecordsAndIndices) {
    const RunResult r = RunProbe(R"(
        {"set": "Probe#ScenarioProbe.loot.1.weight", "value": 9},
        {"dump": "Probe#ScenarioProbe.loot.1"},
        {"set": "Probe#ScenarioProbe.speed", "value": 0.1},
        {"dump": "Probe#ScenarioProbe.speed"},
        {"set": "Canvas/Open.active", "value": false},
        {"dump": "Canvas/Open"})");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("value":{"name":"pike","weight":9})"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("value":0.1})"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("active":false,"activeInHierarchy":false)"), std::string::npos)
        << lines[2];
}

// One warning must arrive in two places: as a prefixed text line on the error stream and as an
// entry with level and text in the log dump. The run still succeeds, as a warning is not a
// failure.
TEST_F(ProbeScenarioTest, LogLinesGoToStderrAndTheLogDump) {
    const RunResult r = RunProbe(R"(
        {"call": "Probe#ScenarioProbe.Warn", "args": ["line slack"]}, {"dump": "log"})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "[warning] line slack\n");
    EXPECT_NE(r.out.find(R"("value":[{"level":"warning","text":"line slack"}])"), std::string::npos)
        << r.out;
}

// Steps that cannot run: each stops the run with exit 1 and one line naming the step and why.
TEST_F(ProbeScenarioTest, StepsThatCannotRunReportOneLine) {
    struct Case {
        std::string step;
        std::string error;
    };
    // Each case is the only step of its run, so each message says "step 1". The reasons name what
    // does exist, such as the roots, components or fields, so that a typing mistake can be
    // corrected from the message alone.
    const std::vector<Case> cases = {
        {R"({"dump": "Probe/Rod.position"})",
         R"(step 1 (dump): no object "Probe/Rod": "Probe" has no child "Rod" (children: none))"},
        {R"({"dump": "Pier.active"})",
         R"(step 1 (dump): no object "Pier": the scene has no root object "Pier" (roots: Probe, Canvas))"},
        {R"({"dump": "Probe#Reel.speed"})",
         R"(step 1 (dump): "Probe" has no component "Reel" (it has: ScenarioProbe))"},
        {R"({"dump": "Probe#ScenarioProbe.loot.5"})",
         R"(step 1 (dump): ScenarioProbe.loot has 2 entries, so "5" is not one of them)"},
        {R"({"dump": "Probe#ScenarioProbe.loot.0.nme"})",
         R"(step 1 (dump): ScenarioProbe.loot.0 has no field "nme" (it has: name, weight))"},
        {R"({"set": "Probe#ScenarioProbe.speed", "value": "fast"})",
         R"(step 1 (set): cannot set "Probe#ScenarioProbe.speed": expected a number, found a string)"},
        {R"({"set": "Probe.position", "value": [1, 2]})",
         R"(step 1 (set): cannot set "Probe.position": expected an array of 3 numbers, found an array)"},
        {R"({"call": "Probe#ScenarioProbe.Reel"})",
         R"(step 1 (call): "Probe#ScenarioProbe.Reel": ScenarioProbe has no operation "Reel")"},
        {R"({"call": "Probe#ScenarioProbe.Arm"})",
         R"(step 1 (call): "Probe#ScenarioProbe.Arm": expects 1 argument(s), got 0)"},
        {R"({"click": "Canvas/Open"})",
         R"(step 1 (click): clicks need the user interface, which this build does not have)"},
        {R"({"dump": "ads"})",
         R"(step 1 (dump): "ads" needs the ad networks, which this build does not have)"},
    };
    // The whole error output must be exactly one line, and no dump line may appear before it.
    for (const Case& c : cases) {
        const RunResult r = RunProbe(c.step);
        EXPECT_EQ(r.code, 1) << c.step;
        EXPECT_EQ(r.out, "") << c.step;
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{"t.json: " + c.error}) << c.step;
    }
}

TEST_F(ProbeScenarioTest, ClickGoesThroughTheHookWithItsReasonWhenRefused) {
    std::vector<std::string> clicked;
    // Captures `clicked` by reference, so the list gathers the objects of both runs below.
    environment_.hooks.click = [&](engine::World&, engine::Object& object, std::string& whyNot) {
        clicked.push_back(object.Path());
        if (object.name() == "Open") return true;
        whyNot = "the button is not interactable";
        return false;
    };
    const RunResult ok = RunProbe(R"({"click": "Canvas/Open"})");
    EXPECT_EQ(ok.code, 0) << ok.err;
    const RunResult refused = RunProbe(R"({"click": "Canvas/Open"}, {"click": "Canvas/Locked"})");
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err,
              "t.json: step 2 (click): cannot click \"Canvas/Locked\": the button is not "
              "interactable\n");
    // One click from the first run, then two from the second. The refused object is listed too,
    // because the hook is what decides and so must have been called.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Canvas/Open", "Canvas/Open", "Canvas/Locked"}));
}

// Covers three cases in turn: a block that is accepted, no block at all, and a block the hook
// refuses.
TEST_F(ProbeScenarioTest, AdNetworksAreConfiguredBeforeTheSceneAndDumpedThroughTheHook) {
    Json configured;
    bool sceneLoadedFirst = false;
    environment_.hooks.configureAds = [&](engine::World& world, const Json& config,
                                          std::string& error) {
        // The active scene's name is empty until the first scene has loaded, so a name found here
        // would mean the hook was called too late.
        sceneLoadedFirst = !world.activeScene().name.empty();
        if (config.contains("fill")) {
            error = "unknown key \"fill\"";
            return false;
        }
        configured = config;
        return true;
    };
    environment_.hooks.dumpAds = [&](engine::World&) { return Json{{"requests", 2}}; };
    const RunResult r =
        RunText(R"({"ads": {"interstitial": "fail"}, "steps": [{"dump": "ads"}]})", environment_);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(sceneLoadedFirst);
    EXPECT_EQ(configured, (Json{{"interstitial", "fail"}}));
    EXPECT_NE(r.out.find(R"("what":"ads","value":{"requests":2})"), std::string::npos);

    // Without a block the networks are still set up, with their defaults.
    ASSERT_EQ(RunText(R"({"steps": []})", environment_).code, 0);
    // `configured` still held the first run's block, so finding an empty object shows that the
    // hook was called again without one.
    EXPECT_EQ(configured, Json::object());

    const RunResult bad = RunText(R"({"ads": {"fill": 1}, "steps": []})", environment_);
    EXPECT_EQ(bad.code, 1);
    // The message carries no step number, because the setup fails before the first step is
    // reached.
    EXPECT_EQ(bad.err, "t.json: \"ads\": unknown key \"fill\"\n");
}

}  // namespace
}  // namespace app
