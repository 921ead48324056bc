#pragma once
// Test-only helpers for the app tests: a probe component that records input and exposes fields
// of every shape a scenario reaches, and a throw-away content folder to load it from.
#include <unistd.h>
#include <mutex>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"

namespace app::testing {

struct ProbeLoot {
    std::string name;
    int weight = 0;
};

class ScenarioProbe : public engine::Component {
public:
    int ticks = 0;
    int armAt = -1;
    bool armed = false;
    int fireFrames = 0;
    int tabDowns = 0;
    float horizontal = 0;
    float speed = 0;
    std::vector<ProbeLoot> loot;
    std::string startKey;   // written as 1 to the stored settings at start
    std::string nextScene;  // loaded when `armed` becomes true

    void OnStart() override {
        if (!startKey.empty()) world().settings().SetInt(startKey, 1);
    }
    void OnUpdate() override {
        const engine::Input& input = world().input();
        ++ticks;
        if (input.GetButton("Fire1")) ++fireFrames;
        if (input.GetKeyDown(engine::KeyCode::Tab)) ++tabDowns;
        horizontal = input.GetAxis("Horizontal");
        if (ticks == armAt) {
            armed = true;
            if (!nextScene.empty()) world().LoadScene(nextScene);
        }
    }
    void Arm(int frames) { armAt = ticks + frames; }
    void Warn(std::string text) { engine::LogWarning(text); }
};

// Registered once per process, whichever suite asks first.
inline void RegisterProbe() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = engine::TypeRegistry();
        registry.RegisterRecord<ProbeLoot>("ProbeLoot")
            .Field("name", &ProbeLoot::name)
            .Field("weight", &ProbeLoot::weight);
        registry.RegisterComponent<ScenarioProbe>("ScenarioProbe")
            .Field("ticks", &ScenarioProbe::ticks)
            .Field("armed", &ScenarioProbe::armed)
            .Field("fireFrames", &ScenarioProbe::fireFrames)
            .Field("tabDowns", &ScenarioProbe::tabDowns)
            .Field("horizontal", &ScenarioProbe::horizontal)
            .Field("speed", &ScenarioProbe::speed)
            .Field("loot", &ScenarioProbe::loot)
            .Field("startKey", &ScenarioProbe::startKey)
            .Field("nextScene", &ScenarioProbe::nextScene)
            .Operation("Arm", &ScenarioProbe::Arm)
            .Operation("Warn", &ScenarioProbe::Warn);
    });
}

// A content folder under the temporary directory holding build.json and the given scenes;
// removed again with the object.
class TempContent {
public:
    TempContent(const std::string& tag,
                const std::vector<std::pair<std::string, std::string>>& scenes)
        : dir_(std::filesystem::temp_directory_path() /
               ("reelcraft-app-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::string list;
        for (const auto& [name, text] : scenes) {
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
            std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
        }
        std::ofstream(dir_ / "build.json") << "{\"scenes\": [" << list << "]}";
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The probe scene: one root "Probe" with the probe, and a locked and an open button in a canvas.
inline constexpr const char* kProbeScene = R"({"objects": [
  {"id": "probe", "name": "Probe", "components": [{"type": "ScenarioProbe", "fields": {
    "speed": 0.25, "loot": [{"name": "perch", "weight": 2}, {"name": "pike", "weight": 7}]}}]},
  {"id": "canvas", "name": "Canvas", "children": [
    {"id": "open", "name": "Open"}, {"id": "locked", "name": "Locked"}]}
]})";

}  // namespace app::testing
