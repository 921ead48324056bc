#pragma once
// A scenario file, read and checked before anything runs, so a typo in step 40 is reported
// before a long run rather than after it. docs/scenarios.md describes the format.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/scenario_json.h"
#include "app/scenario_paths.h"
#include "engine/platform/key_code.h"
#include "engine/platform/settings.h"

namespace app {

struct FramesStep {
    int64_t frames = 0;
};
struct SecondsStep {
    double seconds = 0;  // unscaled
};
struct ButtonStep {  // "hold" and "release"
    std::string button;
    bool held = false;
};
struct KeyStep {
    engine::KeyCode key = engine::KeyCode::None;
};
struct AxisStep {
    std::string axis;
    float value = 0;
};
struct ClickStep {
    ScenarioPath target;  // an object path
};
struct CallStep {
    ScenarioPath target;  // fields holds the one operation name
    Json args = Json::array();
};
struct SetStep {
    ScenarioPath target;
    Json value;
};
struct UntilStep {
    static constexpr double kDefaultWithin = 10.0;
    ScenarioPath target;
    Json equals;
    double within = kDefaultWithin;  // unscaled seconds
};
enum class DumpKind { Scene, Settings, Analytics, Log, Platform, Ads, Path };
struct DumpStep {
    std::string what;  // as written; printed back in the dump line
    DumpKind kind = DumpKind::Path;
    ScenarioPath path;  // DumpKind::Path only
};

using StepAction = std::variant<FramesStep, SecondsStep, ButtonStep, KeyStep, AxisStep, ClickStep,
                                CallStep, SetStep, UntilStep, DumpStep>;

struct ScenarioStep {
    std::string name;  // the step's key ("frames", "until", ...), for messages
    StepAction action;
};

struct Scenario {
    std::optional<std::string> scene;  // build index 0 when absent
    uint32_t seed = 0;
    float dt = 1.0f / 60.0f;
    std::vector<engine::SettingEntry> settings;
    bool online = true;
    std::optional<Json> ads;
    std::vector<ScenarioStep> steps;
};

// The longest run a scenario may ask for: more than two days of game time at 60 frames a second.
inline constexpr int64_t kMaxScenarioFrames = 10'000'000;

// The frames a step may run at most at `dt` seconds a frame (an "until" step: its whole wait).
double MostFrames(const StepAction& action, float dt);

// Fills `out` from a parsed scenario document; false with one message ("step 3: ...") otherwise.
bool ParseScenario(const Json& document, Scenario& out, std::string& error);

}  // namespace app
