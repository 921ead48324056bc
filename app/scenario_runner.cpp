/*
 * Carries out a scenario against a freshly built world and turns the outcome into an exit code.
 * The entry points chain: file contents become text, text becomes a parsed Scenario, and
 * RunScenario drives a ScenarioRunner through Start, one Run per step, and Finish. Simulated time
 * moves only when a step asks for frames, so dumps and input changes take no time themselves. A
 * step that cannot run returns false with a reason, which travels up to RunScenario, is printed
 * there once with the step's number and ends the run.
 */
#include "app/scenario_runner.h"

#include <exception>
#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/scenario_log.h"
#include "app/type_registration.h"
#include "engine/content/scene_reader.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace app {
namespace {

// Loops that wait for an amount of time stop a hair early, so that 60 frames of 1/60 s make a
// second despite float rounding.
constexpr double kTimeSlack = 1e-9;

// Merges several lambdas into one callable, so that std::visit picks the handler by the step's
// type. A step type that no lambda accepts does not compile, so a new one cannot be forgotten in
// Run.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its template arguments from the lambdas, whose types cannot be
// written out. C++17 needs this guide for an aggregate.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Joins the names for error messages; an empty list gives "none", so the message still reads
// "(scenes: none)".
std::string SceneNames(const engine::BuildList& list) {
    std::string names;
    for (const std::string& scene : list.scenes) names += (names.empty() ? "" : ", ") + scene;
    return names.empty() ? "none" : names;
}

engine::WorldOptions MakeWorldOptions(const Scenario& scenario,
                                      const ScenarioEnvironment& environment) {
    engine::WorldOptions options;
    options.contentDir = environment.contentDir;
    // A run never touches the player's stored progress.
    options.settings = engine::Settings::InMemory();
    options.seed = scenario.seed;
    return options;
}

// Owns the world of one run. Start must succeed before the first Run. The scenario, the
// environment and both streams are held by reference and have to outlive the runner.
class ScenarioRunner {
public:
    ScenarioRunner(const Scenario& scenario, const ScenarioEnvironment& environment,
                   std::ostream& out, std::ostream& err)
        : scenario_(scenario),
          environment_(environment),
          out_(out),
          log_(err),
          world_(MakeWorldOptions(scenario, environment)) {}

    bool Start(std::string& error) {
        // Restarts the random sequence, so that the setup below begins at the scenario's seed even
        // if building the world drew from it.
        world_.random().Seed(scenario_.seed);
        for (const engine::SettingEntry& entry : scenario_.settings) {
            if (entry.type == engine::SettingType::Int)
                world_.settings().SetInt(entry.key, entry.intValue);
            else
                world_.settings().SetFloat(entry.key, entry.floatValue);
        }
        world_.platform().internetReachability =
            scenario_.online ? engine::InternetReachability::ViaLocalAreaNetwork
                             : engine::InternetReachability::NotReachable;
        // The ad networks are set up even without an "ads" block, so that they run in step
        // with the frames rather than on their own clock.
        if (environment_.hooks.configureAds) {
            // Without an "ads" block the hook receives an empty object, not null, so it can look
            // up keys in either case.
            if (!environment_.hooks.configureAds(world_, scenario_.ads.value_or(Json::object()),
                                                 error)) {
                error = "\"ads\": " + error;
                return false;
            }
        } else if (scenario_.ads) {
            error = "\"ads\" needs the ad networks, which this build does not have";
            return false;
        }
        // Comes last because a scene may read the settings, the reachability and the ad state
        // while it loads.
        return LoadFirstScene(error);
    }

    // Dispatches on the kind of step. A false result comes with `error` filled in; RunScenario
    // adds the label, step number and step name, so the messages here leave those out.
    bool Run(const ScenarioStep& step, std::string& error) {
        return std::visit(
            Overloaded{
                [&](const FramesStep& s) {
                    for (int64_t i = 0; i < s.frames; ++i) Frame();
                    return true;
                },
                [&](const SecondsStep& s) {
                    // Runs whole frames until the time is covered: 0.02 s at 1/60 s per frame
                    // takes two, since 0.0167 is still short of the end.
                    const double end = world_.time().unscaledTime + s.seconds - kTimeSlack;
                    while (world_.time().unscaledTime < end) Frame();
                    return true;
                },
                [&](const ButtonStep& s) {
                    // Input steps only change the input state and run no frame; the game sees the
                    // change in the next frame that a later step runs. A button stays held until
                    // another step releases it.
                    world_.input().SetButton(s.button, s.held);
                    return true;
                },
                [&](const KeyStep& s) {
                    world_.input().TapKey(s.key);
                    return true;
                },
                [&](const AxisStep& s) {
                    world_.input().SetAxis(s.axis, s.value);
                    return true;
                },
                [&](const ClickStep& s) { return Click(s, error); },
                [&](const CallStep& s) { return Call(s, error); },
                [&](const SetStep& s) {
                    if (WritePath(world_, s.target, s.value, error)) return true;
                    // The right side is built from WritePath's reason before the assignment
                    // replaces it, so one string serves for both.
                    error = "cannot set " + Quoted(s.target.text) + ": " + error;
                    return false;
                },
                [&](const UntilStep& s) { return Until(s, error); },
                [&](const DumpStep& s) { return Dump(s, error); },
                [&](const LoadStep& s) {
                    // Applied at the end of the next frame, like a game's load.
                    if (world_.LoadScene(s.scene)) return true;
                    error = "scene " + Quoted(s.scene) +
                            " is not in the build list (scenes: " + SceneNames(world_.buildList()) +
                            ")";
                    return false;
                },
            },
            step.action);
    }

    void Finish() { world_.Shutdown(); }

private:
    // References, not copies: RunScenario's own parameters outlive the runner, which is a local
    // variable there.
    const Scenario& scenario_;
    const ScenarioEnvironment& environment_;
    std::ostream& out_;
    // Members are destroyed in reverse order, so the log is also still alive while the world is
    // torn down.
    ScenarioLog log_;  // before the world, so that its first lines are captured too
    engine::World world_;

    // The one place that steps the world. Each call uses the same dt, so the frame sequence does
    // not depend on how fast the machine is.
    void Frame() { world_.Step(scenario_.dt); }

    // Uses the scenario's scene, or the first of the build list when none is named. It loads at
    // once rather than at the end of a frame, so the first step already finds the scene at frame
    // 0.
    bool LoadFirstScene(std::string& error) {
        const engine::BuildList& list = world_.buildList();
        std::string scene;
        if (scenario_.scene) {
            scene = *scenario_.scene;
            // Checked before loading so that an unknown name gets a message listing the valid
            // scenes; a listed scene that fails to load is reported separately below.
            if (list.IndexOf(list.Resolve(scene)) < 0) {
                error = "scene " + Quoted(scene) +
                        " is not in the build list (scenes: " + SceneNames(list) + ")";
                return false;
            }
        } else {
            if (list.scenes.empty()) {
                error = "the build list of " + environment_.contentDir.string() + " has no scenes";
                return false;
            }
            scene = list.scenes.front();
        }
        if (!world_.LoadSceneNow(scene)) {
            error = "scene " + Quoted(scene) + " could not be loaded";
            return false;
        }
        return true;
    }

    // The object is resolved before the hook is looked at, so a wrong path is reported as such
    // even in a build without clicks.
    bool Click(const ClickStep& s, std::string& error) {
        engine::Object* object = ResolveObject(world_, s.target.objectPath, error);
        if (!object) return false;
        if (!environment_.hooks.click) {
            error = "clicks need the user interface, which this build does not have";
            return false;
        }
        std::string whyNot;
        if (environment_.hooks.click(world_, *object, whyNot)) return true;
        error = "cannot click " + Quoted(s.target.text) + ": " + whyNot;
        return false;
    }

    bool Call(const CallStep& s, std::string& error) {
        engine::Component* component = ResolveComponent(world_, s.target, error);
        if (!component) return false;
        // The path's first field is the operation name: "Probe#ScenarioProbe.Arm" resolves the
        // component ScenarioProbe on Probe and calls "Arm" on it.
        if (engine::CallOperation(*component, s.target.fields.front(), s.args, error)) return true;
        error = Quoted(s.target.text) + ": " + error;
        return false;
    }

    // Reads first and runs a frame afterwards, so a condition that already holds costs no frame,
    // and the value left by the last frame is still tested before giving up. With 0.5 s at 1/60 s
    // per frame that is up to 30 frames and 31 reads.
    bool Until(const UntilStep& s, std::string& error) {
        const double deadline = world_.time().unscaledTime + s.within - kTimeSlack;
        Json value;
        std::string whyNot;
        while (true) {
            // A path that does not resolve yet (the object of a scene still to come) is waited
            // for like any other value.
            whyNot.clear();
            if (ReadPath(world_, s.target, value, whyNot) && ValuesMatch(value, s.equals))
                return true;
            if (world_.time().unscaledTime >= deadline) break;
            Frame();
        }
        // whyNot is cleared before each read, so here it describes the last attempt only: either
        // the path did not resolve, or it did and `value` holds what was found.
        const std::string seen = whyNot.empty() ? "it is " + DumpLine(ToOutputJson(value)) : whyNot;
        error = Quoted(s.target.text) + " did not become " + DumpLine(ToOutputJson(s.equals)) +
                " within " + fmt::format("{}", s.within) + " s: " + seen;
        return false;
    }

    // Builds the value for the requested kind, then writes one line. Failures return before
    // anything is written, so `out` never receives part of a line.
    bool Dump(const DumpStep& s, std::string& error) {
        Json value;
        switch (s.kind) {
            case DumpKind::Scene:
                value = {{"name", world_.activeScene().name},
                         {"buildIndex", world_.activeScene().buildIndex}};
                break;
            case DumpKind::Settings:
                value = Json::object();
                for (const engine::SettingEntry& entry : world_.settings().All()) {
                    // Keeps integers and floats as different JSON types, so that a float of 1
                    // prints as 1.0 and an int as 1.
                    if (entry.type == engine::SettingType::Int)
                        value[entry.key] = entry.intValue;
                    else
                        value[entry.key] = entry.floatValue;
                }
                break;
            case DumpKind::Analytics:
                value = world_.analytics().ToJson();
                break;
            case DumpKind::Log:
                value = log_.ToJson();
                break;
            case DumpKind::Platform:
                value = world_.platform().ToJson();
                // The time scale belongs to the world's clock, not to the platform, and is added
                // to this dump by hand.
                value["timeScale"] = world_.time().timeScale;
                break;
            case DumpKind::Ads:
                if (!environment_.hooks.dumpAds) {
                    error = "\"ads\" needs the ad networks, which this build does not have";
                    return false;
                }
                value = environment_.hooks.dumpAds(world_);
                break;
            case DumpKind::Path:
                if (!ReadPath(world_, s.path, value, error)) return false;
                break;
        }
        // The ordered type keeps the keys as inserted: frame, time, what, value.
        OrderedJson line = OrderedJson::object();
        line["frame"] = world_.time().frameCount;
        line["time"] = ToOutputJson(Json(world_.time().time));
        line["what"] = s.what;
        line["value"] = ToOutputJson(value);
        // Flushed line by line, so that what was dumped so far is visible even if the process dies
        // in a later step.
        out_ << DumpLine(line) << '\n' << std::flush;
        return true;
    }
};

}  // namespace

int RunScenario(const Scenario& scenario, const std::string& label,
                const ScenarioEnvironment& environment, std::ostream& out, std::ostream& err) {
    // Has to come before a world reads a scene, because components are looked up by their
    // registered types.
    EnsureTypesRegistered();
    std::error_code ec;
    // The error_code overload does not throw, which matters outside the try block; a folder that
    // cannot be examined is reported like a missing one.
    if (!std::filesystem::is_directory(environment.contentDir, ec)) {
        err << label << ": the content folder " << environment.contentDir.string()
            << " does not exist\n";
        return 1;
    }
    try {
        // Constructed inside the try block, so an exception thrown while the world is being built
        // also ends in an error line and exit code 1.
        ScenarioRunner runner(scenario, environment, out, err);
        std::string error;
        if (!runner.Start(error)) {
            err << label << ": " << error << '\n';
            return 1;
        }
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const ScenarioStep& step = scenario.steps[i];
            if (!runner.Run(step, error)) {
                // Steps are counted from 1 in messages: index 0 is reported as "step 1".
                err << label << ": step " << i + 1 << " (" << step.name << "): " << error << '\n';
                return 1;
            }
        }
        runner.Finish();
    } catch (const std::exception& e) {
        err << label << ": the run stopped on an unexpected failure: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int RunScenarioText(std::string_view text, const std::string& label,
                    const ScenarioEnvironment& environment, std::ostream& out, std::ostream& err) {
    Json document;
    std::string error;
    if (!engine::ParseJsonText(std::string(text), label, document, error)) {
        // The parser was handed the label itself, so its message is printed as it is; errors from
        // ParseScenario get the label added below.
        err << error << '\n';
        return 1;
    }
    Scenario scenario;
    if (!ParseScenario(document, scenario, error)) {
        err << label << ": " << error << '\n';
        return 1;
    }
    return RunScenario(scenario, label, environment, out, err);
}

int RunScenarioFile(const std::filesystem::path& file, const ScenarioEnvironment& environment,
                    std::ostream& out, std::ostream& err) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    // An empty file inserts nothing and leaves the stream in a failed state, but str() still
    // returns an empty string, which then goes to the JSON parser.
    text << in.rdbuf();
    return RunScenarioText(text.str(), file.string(), environment, out, err);
}

}  // namespace app
