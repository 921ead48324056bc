/*
 * Gives each test a world of its own, with a temporary content folder and settings that describe a
 * player in the middle of the game. SetUp loads the gameplay scene, stores the progress and
 * creates the objects that stay for the whole test. A test then calls Build, which wires a new
 * manager to those objects and to new panels and wakes it. After that the test moves time with
 * Step, Run or RunTo and reads the result through the small query helpers. Build can be called
 * repeatedly in one test, but whatever lives outside the manager, such as settings, events and the
 * fail effect, carries over.
 */
#pragma once
// A gameplay scene for the level play manager tests: every panel, text and image it drives, a
// main camera with its fail effect, and a throw-away content folder whose scenes the loading
// screen can load. The manager is built inactive so its fields are in place before it wakes,
// as the scene reader does it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/type_registration.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "fishing_scene/image_fill_controller.h"
#include "flow/game_manager.h"
#include "flow/progress_keys.h"

namespace flowtest {

// A fixed step of 60 frames a second makes every timeline repeatable. The 0.05 second margins in
// the tests are three of these frames.
inline constexpr float kDt = 1.0f / 60.0f;
// SetUp loads this scene by name, so FlowContent has to write a file for it and list it.
inline constexpr const char* kGameplayScene = "04_GamePlay";

// build.json and empty scenes for every place the manager's buttons lead to.
class FlowContent {
public:
    // The process id in the folder name keeps test programs running side by side from writing
    // into, or deleting, each other's content.
    FlowContent()
        : dir_(std::filesystem::temp_directory_path() /
               ("reelcraft-flow-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "scenes");
        std::string list;
        for (const char* name :
             {kGameplayScene, "02_MainMenu", "03_RodSelection", "EnvSelection"}) {
            // The first name goes in without a comma and later ones with one, giving
            // "04_GamePlay", "02_MainMenu" and so on as the inside of a JSON array.
            list += std::string(list.empty() ? "\"" : ", \"") + name + "\"";
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before a world can read it.
            std::ofstream(dir_ / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
        }
        std::ofstream(dir_ / "build.json") << "{\"scenes\": [" << list << "]}";
    }
    ~FlowContent() {
        std::error_code ec;
        // The error code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder in its destructor while the original is still using it.
    FlowContent(const FlowContent&) = delete;
    FlowContent& operator=(const FlowContent&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A function, because the world is a member and needs its finished options inside its own
// initializer.
inline engine::WorldOptions OptionsFor(const FlowContent& content) {
    engine::WorldOptions options;
    options.contentDir = content.dir();
    return options;
}

class GameManagerRig : public ::testing::Test {
protected:
    // The order of these members matters. The folder must exist before the world is built from it,
    // and since members are destroyed in reverse, the world is gone before the folder is removed.
    FlowContent content;
    engine::CapturingLog log;
    engine::World world{OptionsFor(content)};

    // Borrowed pointers to things the world created. Build replaces manager and managerObject, so
    // a test that still needs the earlier pair has to keep its own copies, and neither may be used
    // after the object is destroyed.
    gameManager* manager = nullptr;
    engine::Object* managerObject = nullptr;
    engine::Object* failEffect = nullptr;
    engine::Text* clock = nullptr;
    engine::ClipAnimation* clockAnimation = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* storyText = nullptr;
    engine::Canvas* controlCanvas = nullptr;
    ImageFillController* meter = nullptr;
    engine::Image* gameOverTitle = nullptr;
    engine::Image* loadingTitle = nullptr;
    engine::AudioSource* typing = nullptr;
    // Three separate sprite objects, so a test can tell which title is showing by comparing
    // pointers; the names are just labels.
    std::shared_ptr<engine::Sprite> timeOverSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> loadingAdSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> gameOverSprite = std::make_shared<engine::Sprite>();

    void SetUp() override {
        app::EnsureTypesRegistered();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a missing scene.
        ASSERT_TRUE(world.LoadSceneNow(kGameplayScene));
        timeOverSprite->name = "time over";
        loadingAdSprite->name = "loading ad";
        gameOverSprite->name = "game over";
        // A player past the first play, on level 5 of mode 1. Tests that need other progress
        // overwrite these values before they call Build.
        settings().SetInt(ProgressKeys::kFirstPlay, 1);
        settings().SetInt(ProgressKeys::kLevelNumber, 5);
        settings().SetInt(ProgressKeys::kSceneNumber, 1);
        BuildScene();
    }

    void BuildScene() {
        engine::Object* camera = world.CreateObject("Main Camera");
        camera->SetTag(std::string(engine::Camera::kMainCameraTag));
        camera->AddComponent<engine::Camera>();
        // Build assigns no manager field to the fail effect or to the meter. The effect is
        // reachable as a child of the object tagged as main camera.
        failEffect = world.CreateObject("Fail Effect", camera);
        failEffect->SetActive(false);

        meter = world.CreateObject("Tension Meter")->AddComponent<ImageFillController>();

        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* clockObject = world.CreateObject("Clock", canvas);
        clock = clockObject->AddComponent<engine::Text>();
        clockAnimation = clockObject->AddComponent<engine::ClipAnimation>();
        // With automatic play off, a playing clip means that something started it during the test.
        clockAnimation->playAutomatically = false;
        clockAnimation->clips.push_back({"Timer Txt Anim", 1.0f, 1.0f, true, {}});
        coins = world.CreateObject("Coins", canvas)->AddComponent<engine::Text>();
        storyText = world.CreateObject("Story Text", canvas)->AddComponent<engine::Text>();
        controlCanvas = world.CreateObject("Control Canvas")->AddComponent<engine::Canvas>();
        typing = world.CreateObject("Typing")->AddComponent<engine::AudioSource>();
        typing->playOnAwake = false;
        gameOverTitle =
            world.CreateObject("Game Over Title", canvas)->AddComponent<engine::Image>();
        // The title starts with the game over sprite, so both a change to the time over sprite and
        // the lack of one can be seen.
        gameOverTitle->sprite = gameOverSprite;
        loadingTitle = world.CreateObject("Loading Title", canvas)->AddComponent<engine::Image>();
    }

    engine::Settings& settings() { return world.settings(); }

    engine::Object* Panel(const std::string& name, bool active) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(active);
        return o;
    }

    // `count` alike levels, timed when `seconds` is above 0.
    static std::vector<LevelsData> Levels(int count, float seconds = 0) {
        // Levels(8) gives eight entries of {false, 0}, and Levels(2, 30) gives two of {true, 30}.
        return std::vector<LevelsData>(static_cast<size_t>(count),
                                       LevelsData{seconds > 0, seconds});
    }

    // A fresh manager with fresh panels over the shared camera, meter, texts and titles;
    // `configure` adjusts its fields before it wakes.
    template <class Configure>
    void Build(Configure configure) {
        managerObject = world.CreateObject("Game Manager");
        // Switched off before the component is added; otherwise the manager would wake with all
        // its fields still empty.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<gameManager>();
        gameManager& m = *manager;
        m.gamePlayTime = clock;
        m.CoinTxt = coins;
        m.textComp = storyText;
        m.sound = typing;
        m.TimeOverSprite = timeOverSprite;
        m.LoadingAd = loadingAdSprite;
        m.GameOverTitile = gameOverTitle;
        m.LoadingTitile = loadingTitle;
        m.hud = Panel("Hud", true);
        m.Story = Panel("Story", false);
        m.AdScreen = Panel("Ad Screen", false);
        m.timeAlarm = Panel("Time Alarm", false);
        m.Tutorial = Panel("Tutorial", false);
        m.Controller = Panel("Controller", false);
        m.FadingImg = Panel("Fading Image", false);
        m.GamePlayCoins = Panel("Gameplay Coins", true);
        m.TimeUi = Panel("Time Ui", true);
        m.Players = Panel("Players", true);
        m.Loading = Panel("Loading", false);
        m.CheckInternet = Panel("Check Internet", false);
        m.PermissionForAd = Panel("Permission For Ad", false);
        m.youAreRewarded = Panel("You Are Rewarded", false);
        m.WatchVideoBtn = Panel("Watch Video Button", true);
        m.ControlHuds = {controlCanvas};
        // The tests use dialog 0 for pause, 1 for completion and 3 for failure. All start active
        // so that hiding them is visible work.
        for (int i = 0; i < 5; ++i) m.Dialogs.push_back(Panel("Dialog " + std::to_string(i), true));
        for (int i = 0; i < 3; ++i) {
            m.Environment.push_back(Panel("Map " + std::to_string(i), false));
            m.EnvironmentBtns.push_back(Panel("Map Button " + std::to_string(i), false));
        }
        // Ten untimed levels whose stories are "story 1" to "story 10".
        for (int i = 1; i <= 10; ++i) m.StoryTxt.push_back("story " + std::to_string(i));
        m.AllLevelsData = Levels(10);
        // Runs after the defaults, so a test can replace any of them, and before activation, so
        // the manager wakes with the replaced values.
        configure(m);
        managerObject->SetActive(true);
    }
    void Build() {
        Build([](gameManager&) {});
    }

    // A registered field read by name, as scenarios read it.
    template <class T>
    T Field(const char* name) const {
        engine::Json value;
        std::string error;
        // A non-fatal check, because the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(engine::ReadField(*manager, name, value, error)) << name << ": " << error;
        return value.get<T>();
    }
    GameStatus Status() const { return manager->gameStatus; }
    // Looks at the object's own switch and ignores its parents. An empty reference counts as not
    // shown.
    bool Shown(const engine::Ref<engine::Object>& o) const { return o && o->activeSelf(); }
    bool DialogShown(size_t i) const { return Shown(manager->Dialogs[i]); }
    int Stored(std::string_view key) { return settings().GetInt(key); }
    // Counts over everything the world has reported so far; tests that loop over cases compare
    // with an earlier count.
    int Events(const std::string& name) {
        int n = 0;
        for (const std::string& e : world.analytics().events()) n += e == name;
        return n;
    }
    void Run(float seconds) { world.RunSeconds(seconds, kDt); }
    // Timelines read best from one mark: RunTo(t) runs until t real seconds after Mark().
    void Mark() { mark = world.time().unscaledTime; }
    // Unscaled time keeps running during a pause, so the loop ends even at time scale 0. The small
    // allowance keeps rounding from adding a frame when the target falls on one, as 0.95 seconds
    // does at 57 frames.
    void RunTo(float seconds) {
        while (world.time().unscaledTime < mark + seconds - 1e-9) world.Step(kDt);
    }
    double mark = 0;
};

}  // namespace flowtest
