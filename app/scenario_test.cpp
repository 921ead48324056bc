/*
 * Checks how scenario JSON is read, from both sides. Faulty texts go through RunScenarioText, the
 * whole path with exit code and output streams, while good texts go straight to ParseScenario so
 * that the filled Scenario can be inspected. The two sides meet at the frame limit: the longest
 * run that is accepted here is one frame shorter than runs that the table of refusals holds. The
 * tests share no state, so they can run in any order.
 */
#include "app/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario_runner.h"

namespace app {
namespace {

// A scenario that does not read is refused before anything runs: exit 1, nothing on stdout and
// exactly one line on stderr saying what is wrong and where.
TEST(ScenarioParseTest, BadScenariosGiveOneClearLine) {
    // One refused text and the message it must give. The text doubles as the label printed when a
    // check fails, so it should differ from case to case.
    struct Case {
        std::string text;
        // Compared only as a prefix of stderr, so an entry may stop where the rest of the message
        // varies, as the "harbour" one does after "scenes: ".
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"steps": [{"frames": 1}, {"jump": 2}]})",
         "t.json: step 2: unknown step \"jump\" (steps are: frames, seconds, hold, release, key, "
         "axis, click, call, set, until, dump)"},
        {R"({"steps": [{"comment": "only a note"}]})",
         "t.json: step 1: an empty step (steps are: frames, seconds, hold, release, key, axis, "
         "click, call, set, until, dump)"},
        {R"({"steps": [{"hold": "Fire1", "key": "Tab"}]})",
         "t.json: step 1: one step per entry, found both \"hold\" and \"key\""},
        {R"({"steps": [{"frames": 1, "value": 2}]})",
         "t.json: step 1: unknown key \"value\" in a \"frames\" step"},
        {R"({"steps": [{"frames": -1}]})",
         "t.json: step 1: \"frames\" expects a whole number of frames from 0 to 10000000"},
        {R"({"steps": [{"frames": 2.5}]})",
         "t.json: step 1: \"frames\" expects a whole number of frames from 0 to 10000000"},
        // 2^64 - 1 used to wrap to -1 and 2^63 - 1 to run until killed.
        {R"({"steps": [{"frames": 18446744073709551615}]})",
         "t.json: step 1: \"frames\" expects a whole number of frames from 0 to 10000000"},
        {R"({"steps": [{"frames": 9223372036854775807}]})",
         "t.json: step 1: \"frames\" expects a whole number of frames from 0 to 10000000"},
        {R"({"steps": [{"frames": 10000001}]})",
         "t.json: step 1: \"frames\" expects a whole number of frames from 0 to 10000000"},
        // The bound is on the whole run: 10,000,000 frames pass, one more does not.
        {R"({"steps": [{"frames": 9999999}, {"dump": "scene"}, {"frames": 2}]})",
         "t.json: step 3: the run could last more than 10000000 frames, the most a scenario may "
         "run"},
        {R"({"dt": 0.5, "steps": [{"frames": 9999999}, {"seconds": 1}]})",
         "t.json: step 2: the run could last more than 10000000 frames, the most a scenario may "
         "run"},
        {R"({"steps": [{"seconds": 1e308}]})",
         "t.json: step 1: the run could last more than 10000000 frames, the most a scenario may "
         "run"},
        {R"({"dt": 0.25, "steps": [{"frames": 9999961}, {"until": "Probe.active", "equals": 1}]})",
         "t.json: step 2: the run could last more than 10000000 frames, the most a scenario may "
         "run"},
        {R"({"steps": [{"seconds": "1"}]})",
         "t.json: step 1: \"seconds\" expects a number of seconds, 0 or more"},
        {R"({"steps": [{"axis": "Horizontal"}]})",
         "t.json: step 1: a \"axis\" step needs \"value\""},
        {R"({"steps": [{"until": "Probe.active", "within": 1}]})",
         "t.json: step 1: a \"until\" step needs \"equals\""},
        {R"({"steps": [{"until": "Probe.active", "equals": true, "within": 0}]})",
         "t.json: step 1: \"within\" expects a number of seconds above 0"},
        {R"({"steps": [{"key": "Banana"}]})",
         "t.json: step 1: there is no keyboard key named \"Banana\" (e.g. \"Tab\", \"Space\", "
         "\"Escape\", \"A\", \"1\")"},
        {R"({"steps": [{"hold": ""}]})", "t.json: step 1: \"hold\" expects a name"},
        {R"({"steps": [{"hold": "Fire3"}]})",
         "t.json: step 1: there is no button named \"Fire3\" (buttons are: \"Fire1\", \"Fire2\")"},
        {R"({"steps": [{"release": "fire1"}]})",
         "t.json: step 1: there is no button named \"fire1\" (buttons are: \"Fire1\", \"Fire2\")"},
        {R"({"steps": [{"axis": "Sideways", "value": 1}]})",
         "t.json: step 1: there is no axis named \"Sideways\" (axes are: \"Horizontal\", "
         "\"Vertical\")"},
        {R"({"steps": [{"axis": "Vertical", "value": 1.5}]})",
         "t.json: step 1: \"value\" expects a number from -1 to 1"},
        {R"({"steps": [{"dump": "Canvas//Pause"}]})",
         "t.json: step 1: path \"Canvas//Pause\": the object part needs names joined by \"/\", "
         "e.g. \"Canvas/Dialogs/Pause\""},
        {R"({"steps": [{"dump": "Rod#FishingRod"}]})",
         "t.json: step 1: path \"Rod#FishingRod\": after '#' comes <Component>.<field>, e.g. "
         "\"Rod#FishingRod._maxLoad\""},
        {R"({"steps": [{"set": "Rod", "value": 1}]})",
         "t.json: step 1: \"set\" needs .active, .position, .rotation, .scale or "
         "#<Component>.<field> after the object path"},
        {R"({"steps": [{"click": "Canvas/Play.active"}]})",
         "t.json: step 1: \"click\" expects an object path, without a property"},
        {R"({"steps": [{"call": "Rod#FishingRod.Fix.Now"}]})",
         "t.json: step 1: \"call\" expects \"<object path>#<Component>.<operation>\""},
        {R"({"steps": [{"call": "Rod#FishingRod.Fix", "args": 3}]})",
         "t.json: step 1: \"args\" expects an array of arguments"},
        {R"({"steps": [{"dump": 3}]})",
         "t.json: step 1: \"dump\" expects scene, settings, analytics, log, platform, ads or a "
         "path"},
        {R"({"sede": 1, "steps": []})",
         "t.json: unknown key \"sede\" (keys are: scene, seed, dt, settings, online, ads, steps)"},
        {R"({"seed": -1, "steps": []})",
         "t.json: \"seed\" expects a whole number from 0 to 4294967295"},
        {R"({"dt": 0, "steps": []})",
         "t.json: \"dt\" expects seconds per frame, above 0 and at most 1"},
        {R"({"dt": 1e39, "steps": []})",
         "t.json: \"dt\" expects seconds per frame, above 0 and at most 1"},
        {R"({"dt": 1e-50, "steps": []})",
         "t.json: \"dt\" expects seconds per frame, above 0 and at most 1"},
        {R"({"seed": 18446744073709551615, "steps": []})",
         "t.json: \"seed\" expects a whole number from 0 to 4294967295"},
        {R"({"online": 1, "steps": []})", "t.json: \"online\" expects true or false"},
        {R"({"settings": {"Cash": "lots"}, "steps": []})",
         "t.json: setting \"Cash\": expects a number (a whole number for an int, 0.5 or 1.0 for a "
         "float)"},
        {R"({"settings": {"Cash": 3000000000}, "steps": []})",
         "t.json: setting \"Cash\": does not fit a stored int"},
        {R"({"settings": {"Cash": 18446744073709551615}, "steps": []})",
         "t.json: setting \"Cash\": does not fit a stored int"},
        {R"({"settings": {"Volume": 1e39}, "steps": []})",
         "t.json: setting \"Volume\": does not fit a stored float"},
        {R"({"scene": "engine_demo"})", "t.json: \"steps\" expects an array of steps"},
        {R"([{"frames": 1}])", "t.json: a scenario is an object with \"steps\""},
        {"{\"steps\": [\n{\"frames\": 1},,\n]}", "t.json: not valid JSON at line 2, column 15"},
        {R"({"scene": "harbour", "steps": []})",
         "t.json: scene \"harbour\" is not in the build list (scenes: "},
    };
    // The checks in this loop are EXPECT rather than ASSERT, so one wrong message does not hide
    // the results of the cases after it.
    for (const Case& c : cases) {
        // Fresh streams for each case; shared ones would carry the last message over and upset
        // both the prefix and the line count.
        std::ostringstream out, err;
        // "t.json" is the name that the messages begin with; the scenario itself comes from the
        // string.
        EXPECT_EQ(RunScenarioText(c.text, "t.json", {}, out, err), 1) << c.text;
        EXPECT_EQ(out.str(), "") << c.text;
        // The build list grows with the game, so the list of scenes is not compared.
        const std::string line = err.str();
        // If the message is shorter than expected, substr returns what there is, so the comparison
        // fails and prints both texts instead of throwing.
        EXPECT_EQ(line.substr(0, c.error.size()), c.error) << c.text;
        // The prefix check can't see what follows it. Counting newlines catches a second message
        // as well as a line left without its end.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.text;
    }
}

// Guards the limit against being off by one: 9999960 + 40 = 10000000 is allowed, while the table
// above refuses the same scenario with 9999961. The "until" gives no "within", so changing the
// default wait shifts this sum and both tests need new numbers.
TEST(ScenarioParseTest, ARunOfExactlyTheLongestLengthIsAccepted) {
    // 9,999,960 frames and an "until" of at most 10 s at 0.25 s a frame (40 frames).
    Scenario scenario;
    // Streamed into the failure text below, so an unexpected refusal shows its reason.
    std::string error;
    EXPECT_TRUE(ParseScenario(Json::parse(R"({"dt": 0.25, "steps": [{"frames": 9999960},
        {"until": "Probe.active", "equals": 1}]})"),
                              scenario, error))
        << error;
}

// Uses each of the eleven step kinds once, with "dump" twice for its two forms, a word and a path.
// Top-level keys other than "steps" are left out, which is what makes the defaults visible. The
// checks below find steps by position, so a new entry belongs at the end or the indices must move
// with it.
TEST(ScenarioParseTest, ReadsEveryStepAndTheDefaults) {
    Scenario scenario;
    std::string error;
    // ASSERT, because nothing below means anything if reading failed. The first entry also shows
    // that "comment" may sit beside a step, although a comment alone is refused as an empty step.
    ASSERT_TRUE(ParseScenario(Json::parse(R"({"steps": [
        {"frames": 2, "comment": "settle"}, {"seconds": 0.5}, {"hold": "Fire1"},
        {"release": "Fire1"}, {"key": "tab"}, {"axis": "Horizontal", "value": -1},
        {"click": "Canvas/Play"}, {"call": "Rod#FishingRod.FixFishingLine"},
        {"set": "Rod.scale", "value": [1, 1, 1]}, {"until": "Rod.active", "equals": true},
        {"dump": "settings"}, {"dump": "Rod#FishingRod._lineStatus._currentLoad"}]})"),
                              scenario, error))
        << error;
    // The text gives no scene, seed, dt or online, so these four checks pin the defaults. No scene
    // is a state of its own here, not an empty name.
    EXPECT_FALSE(scenario.scene);
    EXPECT_EQ(scenario.seed, 0u);
    EXPECT_FLOAT_EQ(scenario.dt, 1.0f / 60.0f);
    EXPECT_TRUE(scenario.online);
    // Must stop the test on a mismatch, since the lines below index up to steps[11]. A std::get on
    // the wrong kind of step throws, so each one also checks the kind.
    ASSERT_EQ(scenario.steps.size(), 12u);
    // The text says "tab" in lower case: key names match whatever the case here, whereas the
    // button "fire1" is refused in the table above.
    EXPECT_EQ(std::get<KeyStep>(scenario.steps[4].action).key, engine::KeyCode::Tab);
    // A call without "args" reads as an empty array, so it compares equal to one given "args": [].
    EXPECT_EQ(std::get<CallStep>(scenario.steps[7].action).args, Json::array());
    // Compared with the named constant, so this line follows a change of the default, unlike the
    // frame sums above.
    EXPECT_DOUBLE_EQ(std::get<UntilStep>(scenario.steps[9].action).within,
                     UntilStep::kDefaultWithin);
    // "settings" is one of the fixed dump words, so it becomes a kind of its own instead of an
    // object path.
    EXPECT_EQ(std::get<DumpStep>(scenario.steps[10].action).kind, DumpKind::Settings);
    const DumpStep& field = std::get<DumpStep>(scenario.steps[11].action);
    EXPECT_EQ(field.kind, DumpKind::Path);
    // The part after the component is split at its dots: "_lineStatus._currentLoad" gives two
    // names, outermost first, with neither "Rod" nor "FishingRod" among them.
    EXPECT_EQ(field.path.fields, (std::vector<std::string>{"_lineStatus", "_currentLoad"}));
}

}  // namespace
}  // namespace app
