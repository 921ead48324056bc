/*
 * Turns a parsed JSON document into a checked Scenario, or stops at the first problem with one
 * message. ParseScenario checks the top-level keys, then hands each entry of "steps" to ReadStep,
 * which finds the step's shape in a table, checks the entry's other keys against it and lets
 * StepReader convert the values. Because ReadStep checks the keys first, StepReader can fetch
 * required ones without testing for them. MostFrames then supplies the sum for the longest
 * possible run, which needs dt to be read before the steps. Nothing here looks at the world, so a
 * well-formed path to an absent object still passes.
 */
#include "app/scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/platform/input.h"

namespace app {
namespace {

// Any entry may carry a note for the reader; JSON has no comments of its own.
constexpr std::string_view kCommentKey = "comment";

// One kind of step, known by its main key. A new entry in the table also needs a branch in
// StepReader::Read, which otherwise returns true and leaves the default action, a wait of zero
// frames.
struct StepShape {
    std::string_view name;
    std::vector<std::string_view> companions;  // the other keys the step may have
};

// Built on the first call and kept until the program ends, so pointers and references to its
// entries stay valid. Companions listed here are allowed, not required: ReadStep insists only on
// "value" and "equals", so "args" and "within" may be left out.
const std::vector<StepShape>& StepShapes() {
    static const std::vector<StepShape> shapes = {
        {"frames", {}},     {"seconds", {}},
        {"hold", {}},       {"release", {}},
        {"key", {}},        {"axis", {"value"}},
        {"click", {}},      {"call", {"args"}},
        {"set", {"value"}}, {"until", {"equals", "within"}},
        {"dump", {}},
    };
    return shapes;
}

// Built from the table, so the error message lists a new step without a further edit.
std::string StepNames() {
    std::string names;
    for (const StepShape& shape : StepShapes()) {
        if (!names.empty()) names += ", ";
        names += shape.name;
    }
    return names;
}

// Words with a fixed meaning in a "dump" step. They are tried before the text is parsed as a path,
// so a root object named "log" cannot be dumped by its bare name.
constexpr std::array<std::pair<std::string_view, DumpKind>, 6> kDumpKinds = {{
    {"scene", DumpKind::Scene},
    {"settings", DumpKind::Settings},
    {"analytics", DumpKind::Analytics},
    {"log", DumpKind::Log},
    {"platform", DumpKind::Platform},
    {"ads", DumpKind::Ads},
}};

// The type test comes first because get<double>() throws on a value that is not a number.
bool IsFiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A number the engine's 32-bit floats can hold; larger ones would turn into infinity.
bool IsFloatNumber(const Json& value) {
    return IsFiniteNumber(value) &&
           std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// A whole number as written: the JSON reader keeps 2^63 and above unsigned, and reading those as
// signed would wrap them (18446744073709551615 to -1).
std::optional<int64_t> WholeNumber(const Json& value) {
    // Must come before the signed test below, since is_number_integer() is true for unsigned
    // values as well.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(number);
    }
    // A number written with a decimal point is not an integer to the JSON reader, so 10.0 ends as
    // nullopt while 10 passes.
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

template <size_t N>
std::string NameList(const std::array<std::string_view, N>& names) {
    // Quotes the names and joins them with commas: the names A and B give "A", "B".
    std::string list;
    for (std::string_view name : names)
        list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return list;
}

template <size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, const std::string& name) {
    // The comparison is exact, so a name in the wrong case is not found.
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Reads one step; `error` is written without the "step N: " prefix, which the caller adds.
class StepReader {
public:
    // Keeps references only, so the entry and the shape must outlive the reader. ReadStep uses it
    // as a temporary within one expression.
    StepReader(const Json& entry, const StepShape& shape) : entry_(entry), shape_(shape) {}

    // Picks the branch by the shape's name and stores the matching struct in out.action. Expects
    // an entry that has passed the key checks in ReadStep: at() throws on a missing key. On
    // failure `out` may already carry the name but no new action.
    bool Read(ScenarioStep& out, std::string& error) {
        out.name = std::string(shape_.name);
        const Json& main = entry_.at(out.name);
        const std::string_view name = shape_.name;
        if (name == "frames") {
            const std::optional<int64_t> frames = WholeNumber(main);
            // The empty case is tested first, so the optional is read only when it holds a number.
            // The upper limit applies to this one step; ParseScenario limits the sum.
            if (!frames || *frames < 0 || *frames > kMaxScenarioFrames)
                return Fail(error, "\"frames\" expects a whole number of frames from 0 to " +
                                       std::to_string(kMaxScenarioFrames));
            out.action = FramesStep{*frames};
        } else if (name == "seconds") {
            if (!IsFiniteNumber(main) || main.get<double>() < 0)
                return Fail(error, "\"seconds\" expects a number of seconds, 0 or more");
            out.action = SecondsStep{main.get<double>()};
        } else if (name == "hold" || name == "release") {
            std::string button;
            if (!ReadName(main, button, error)) return false;
            if (!IsOneOf(engine::kControlButtons, button))
                return Fail(error, "there is no button named \"" + button + "\" (buttons are: " +
                                       NameList(engine::kControlButtons) + ")");
            // Both steps share one struct: "hold" stores held as true, "release" as false.
            out.action = ButtonStep{button, name == "hold"};
        } else if (name == "key") {
            std::string key;
            if (!ReadName(main, key, error)) return false;
            const auto code = engine::KeyCodeFromName(key);
            // A name that maps to None is refused like an unknown one, so a key step read here has
            // a real key.
            if (!code || *code == engine::KeyCode::None)
                return Fail(error, "there is no keyboard key named \"" + key +
                                       "\" (e.g. \"Tab\", \"Space\", \"Escape\", \"A\", \"1\")");
            out.action = KeyStep{*code};
        } else if (name == "axis") {
            AxisStep step;
            if (!ReadName(main, step.axis, error)) return false;
            if (!IsOneOf(engine::kControlAxes, step.axis))
                return Fail(error, "there is no axis named \"" + step.axis +
                                       "\" (axes are: " + NameList(engine::kControlAxes) + ")");
            const Json& value = entry_.at("value");
            // The range is tested on the double, before the value is narrowed to the float that is
            // stored.
            if (!IsFiniteNumber(value) || std::fabs(value.get<double>()) > 1)
                return Fail(error, "\"value\" expects a number from -1 to 1");
            step.value = value.get<float>();
            out.action = step;
        } else if (name == "click") {
            ClickStep step;
            if (!ReadPathText(main, step.target, error)) return false;
            // A path such as "Canvas/Pause.active" parses well but names a property, and a click
            // needs the object itself.
            if (step.target.target != PathTarget::Object)
                return Fail(error, "\"click\" expects an object path, without a property");
            out.action = step;
        } else if (name == "call") {
            CallStep step;
            if (!ReadPathText(main, step.target, error)) return false;
            // "Rod#FishingRod.Cast" gives the single field Cast and passes;
            // "Rod#FishingRod.Cast.x" gives two and is refused.
            if (step.target.target != PathTarget::Field || step.target.fields.size() != 1)
                return Fail(error, "\"call\" expects \"<object path>#<Component>.<operation>\"");
            // Without "args" the step keeps its default, an empty array. A null counts as present
            // and is refused because it is not an array.
            if (entry_.contains("args")) {
                step.args = entry_.at("args");
                if (!step.args.is_array())
                    return Fail(error, "\"args\" expects an array of arguments");
            }
            out.action = step;
        } else if (name == "set") {
            SetStep step;
            if (!ReadPathText(main, step.target, error)) return false;
            if (step.target.target == PathTarget::Object)
                return Fail(error,
                            "\"set\" needs .active, .position, .rotation, .scale or "
                            "#<Component>.<field> after the object path");
            // Stored as any JSON type. Whether it suits the target is found out only when
            // WritePath applies it.
            step.value = entry_.at("value");
            out.action = step;
        } else if (name == "until") {
            UntilStep step;
            if (!ReadPathText(main, step.target, error)) return false;
            step.equals = entry_.at("equals");
            if (entry_.contains("within")) {
                const Json& within = entry_.at("within");
                // Zero is refused here, though "seconds" allows it. Without the key the default of
                // 10 seconds stays.
                if (!IsFiniteNumber(within) || within.get<double>() <= 0)
                    return Fail(error, "\"within\" expects a number of seconds above 0");
                step.within = within.get<double>();
            }
            out.action = step;
        } else if (name == "dump") {
            DumpStep step;
            if (!main.is_string())
                return Fail(error,
                            "\"dump\" expects scene, settings, analytics, log, platform, "
                            "ads or a path");
            step.what = main.get<std::string>();
            auto kind = std::find_if(kDumpKinds.begin(), kDumpKinds.end(),
                                     [&](const auto& k) { return k.first == step.what; });
            if (kind != kDumpKinds.end()) {
                step.kind = kind->second;
            } else if (!ScenarioPath::Parse(step.what, step.path, error)) {
                return false;
            }
            out.action = step;
        }
        return true;
    }

private:
    const Json& entry_;
    const StepShape& shape_;

    // Returns false in every case, so a branch can set the message and leave in one statement.
    static bool Fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }

    bool ReadName(const Json& value, std::string& out, std::string& error) const {
        if (!value.is_string() || value.get<std::string>().empty())
            return Fail(error, "\"" + std::string(shape_.name) + "\" expects a name");
        out = value.get<std::string>();
        return true;
    }

    // Checks the form of the path only; the names in it are looked up when the step runs against a
    // world.
    bool ReadPathText(const Json& value, ScenarioPath& out, std::string& error) const {
        if (!value.is_string())
            return Fail(error, "\"" + std::string(shape_.name) + "\" expects a path string");
        return ScenarioPath::Parse(value.get<std::string>(), out, error);
    }
};

// Checks run from the outside in: an object, exactly one known main key, no stray keys, required
// companions, then the values. A misspelt companion is thus reported as unknown rather than as a
// missing one.
bool ReadStep(const Json& entry, ScenarioStep& out, std::string& error) {
    if (!entry.is_object()) {
        error = "a step is an object such as {\"frames\": 10}";
        return false;
    }
    const StepShape* shape = nullptr;
    // The loop goes on after a match to catch a second main key: {"frames": 10, "key": "Tab"} is
    // refused rather than read as either step.
    for (const StepShape& candidate : StepShapes()) {
        if (!entry.contains(candidate.name)) continue;
        if (shape) {
            error = "one step per entry, found both \"" + std::string(shape->name) + "\" and \"" +
                    std::string(candidate.name) + "\"";
            return false;
        }
        shape = &candidate;
    }
    if (!shape) {
        std::string first;
        // Looks for a key to name in the message and passes over the note, so an entry holding
        // only a "comment" is reported as an empty step.
        for (auto it = entry.begin(); it != entry.end() && first.empty(); ++it)
            if (it.key() != kCommentKey) first = it.key();
        error = first.empty() ? "an empty step" : "unknown step \"" + first + "\"";
        error += " (steps are: " + StepNames() + ")";
        return false;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == shape->name || key == kCommentKey) continue;
        if (std::find(shape->companions.begin(), shape->companions.end(), key) ==
            shape->companions.end()) {
            error = "unknown key \"" + key + "\" in a \"" + std::string(shape->name) + "\" step";
            return false;
        }
    }
    // A key is demanded only of shapes that list it: an "axis" step without "value" fails here,
    // while a "frames" step is not asked for one.
    for (std::string_view required : {"value", "equals"}) {
        const auto& companions = shape->companions;
        if (std::find(companions.begin(), companions.end(), required) != companions.end() &&
            !entry.contains(required)) {
            error = "a \"" + std::string(shape->name) + "\" step needs \"" + std::string(required) +
                    "\"";
            return false;
        }
    }
    return StepReader(entry, *shape).Read(out, error);
}

// Appends one typed entry per key and stops at the first bad one, leaving the entries before it in
// `out`.
bool ReadSettings(const Json& settings, std::vector<engine::SettingEntry>& out,
                  std::string& error) {
    if (!settings.is_object()) {
        error = "\"settings\" expects an object of keys and numbers";
        return false;
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const Json& value = it.value();
        const std::string where = "setting \"" + it.key() + "\": ";
        // Whole numbers must be handled before the float branches, which would accept them too and
        // store them with the wrong type.
        if (value.is_number_integer()) {
            const std::optional<int64_t> number = WholeNumber(value);
            // The range test is done in 64 bits, before the cast: 2147483648 is refused instead of
            // wrapping where int has 32 bits.
            if (!number || *number < std::numeric_limits<int>::min() ||
                *number > std::numeric_limits<int>::max()) {
                error = where + "does not fit a stored int";
                return false;
            }
            out.push_back({it.key(), engine::SettingType::Int, static_cast<int>(*number), 0.0f});
        } else if (IsFiniteNumber(value) && !IsFloatNumber(value)) {
            error = where + "does not fit a stored float";
            return false;
        } else if (IsFiniteNumber(value)) {
            // The JSON reader keeps "1.0" a float and "1" an int: the decimal point decides.
            out.push_back({it.key(), engine::SettingType::Float, 0, value.get<float>()});
        } else {
            error = where + "expects a number (a whole number for an int, 0.5 or 1.0 for a float)";
            return false;
        }
    }
    return true;
}

}  // namespace

// Expects dt above zero, which ParseScenario has checked. At 1/60 of a second a frame, an "until"
// step with the default wait of 10 seconds counts as about 600 frames.
double MostFrames(const StepAction& action, float dt) {
    if (const auto* frames = std::get_if<FramesStep>(&action)) {
        return static_cast<double>(frames->frames);
    }
    if (const auto* seconds = std::get_if<SecondsStep>(&action)) return seconds->seconds / dt;
    if (const auto* until = std::get_if<UntilStep>(&action)) return until->within / dt;
    // The other steps do not wait, so they add nothing to the length of the run.
    return 0;
}

// Starts from a fresh Scenario, so absent keys get the defaults and nothing from an earlier parse
// remains. After a failure `out` holds whatever was read up to that point and should not be run.
bool ParseScenario(const Json& document, Scenario& out, std::string& error) {
    out = Scenario{};
    if (!document.is_object()) {
        error = "a scenario is an object with \"steps\"";
        return false;
    }
    static constexpr std::array<std::string_view, 8> kTopKeys = {
        "scene", "seed", "dt", "settings", "online", "ads", "steps", kCommentKey};
    for (auto it = document.begin(); it != document.end(); ++it) {
        // Unknown keys are refused first, so a misspelt "sede" is an error and not a run with the
        // default seed.
        if (std::find(kTopKeys.begin(), kTopKeys.end(), it.key()) == kTopKeys.end()) {
            error = "unknown key \"" + it.key() +
                    "\" (keys are: scene, seed, dt, settings, online, ads, steps)";
            return false;
        }
    }
    // Only an absent key means the default scene; a null or an empty string is an error.
    if (auto scene = document.find("scene"); scene != document.end()) {
        if (!scene->is_string() || scene->get<std::string>().empty()) {
            error = "\"scene\" expects a scene name";
            return false;
        }
        out.scene = scene->get<std::string>();
    }
    if (auto seed = document.find("seed"); seed != document.end()) {
        const std::optional<int64_t> seedValue = WholeNumber(*seed);
        // The value is still 64 bits wide here, so 4294967296 is seen as too large before the cast
        // could turn it into 0.
        if (!seedValue || *seedValue < 0 || *seedValue > UINT32_MAX) {
            error = "\"seed\" expects a whole number from 0 to 4294967295";
            return false;
        }
        out.seed = static_cast<uint32_t>(*seedValue);
    }
    if (auto dt = document.find("dt"); dt != document.end()) {
        // Above 0 as a float too: 1e-50 would round to a frame that takes no time.
        if (!IsFiniteNumber(*dt) || dt->get<double>() <= 0 || dt->get<double>() > 1 ||
            dt->get<float>() <= 0) {
            error = "\"dt\" expects seconds per frame, above 0 and at most 1";
            return false;
        }
        out.dt = dt->get<float>();
    }
    if (auto settings = document.find("settings"); settings != document.end()) {
        if (!ReadSettings(*settings, out.settings, error)) return false;
    }
    if (auto online = document.find("online"); online != document.end()) {
        if (!online->is_boolean()) {
            error = "\"online\" expects true or false";
            return false;
        }
        out.online = online->get<bool>();
    }
    if (auto ads = document.find("ads"); ads != document.end()) {
        if (!ads->is_object()) {
            error = "\"ads\" expects an object";
            return false;
        }
        // Kept as written, with only its outer type checked. The configureAds hook reads the
        // contents.
        out.ads = *ads;
    }
    auto steps = document.find("steps");
    // The one key that must be present. An empty array is accepted and gives a scenario without
    // steps.
    if (steps == document.end() || !steps->is_array()) {
        error = "\"steps\" expects an array of steps";
        return false;
    }
    double frames = 0;  // at most, so far
    for (size_t i = 0; i < steps->size(); ++i) {
        ScenarioStep step;
        if (!ReadStep((*steps)[i], step, error)) {
            // Steps are counted from 1 in messages, so index 0 is reported as "step 1".
            error = "step " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        frames += MostFrames(step.action, out.dt);
        // Two steps of 6,000,000 frames pass one by one but fail here at the second, with a sum of
        // 12,000,000. A sum of exactly 10,000,000 is allowed. Summing in double keeps huge
        // "seconds" values from wrapping round to a small total.
        if (frames > static_cast<double>(kMaxScenarioFrames)) {
            error = "step " + std::to_string(i + 1) + ": the run could last more than " +
                    std::to_string(kMaxScenarioFrames) + " frames, the most a scenario may run";
            return false;
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace app
