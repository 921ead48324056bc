#pragma once
// Test-only: a story or riding level reached from level selection on a fresh in-memory store,
// played through the engine's input (axes, keys) and clicks, as a person plays it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "ads/mob_ads_network.h"
#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "engine/ui/pointer.h"
#include "flow/game_manager.h"

namespace story_testing {

inline constexpr float kDt = 1.0f / 60.0f;

class LevelTest : public ::testing::Test {
protected:
    LevelTest() { app::EnsureTypesRegistered(); }

    engine::CapturingLog log;
    engine::World world;
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();
    gameManager* manager = nullptr;
    float elapsed = 0;  // seconds of play since the level's scene loaded

    // Mode 2 (story) or 3 (riding): the unlock keys preset, the level's button clicked on the
    // level selection screen, and the scene's first frame run. With `withAds` the game's start
    // runs first (the splash leaves the ads manager and its networks behind).
    void StartLevel(int mode, int level, const char* scene, bool withAds = false) {
        engine::Settings& store = world.settings();
        store.SetInt("SceneNumber", mode);
        store.SetInt("FirstPlay", 1);
        store.SetInt("Demo", 1);
        for (int i = 0; i < level; ++i)
            store.SetInt("levels_" + std::to_string(mode) + "_" + std::to_string(i), 1);
        engine::AdsService::Of(world).Configure(config);
        if (withAds && !MobAdsNetwork::instance.Get()) {
            ASSERT_TRUE(world.LoadSceneNow("01_Splash")) << Problems();
            for (int frame = 0; frame < 600 && world.activeScene().name != "02_MainMenu"; ++frame)
                world.Step(kDt);
            ASSERT_EQ(world.activeScene().name, "02_MainMenu") << Problems();
        }
        ASSERT_TRUE(world.LoadSceneNow("LevelSelection")) << Problems();
        world.Step(kDt);
        Click("Canvas/Mode" + std::to_string(mode) + "Levels/Level" + std::to_string(level));
        for (int frame = 0; frame < 600 && world.activeScene().name != scene; ++frame)
            world.Step(kDt);
        ASSERT_EQ(world.activeScene().name, scene) << Problems();
        elapsed = 0;
        Bind();
    }
    void Bind() {
        engine::Object* o = world.FindByPath("GameManager");
        ASSERT_NE(o, nullptr);
        manager = o->GetComponent<gameManager>();
        ASSERT_NE(manager, nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kDt);
            elapsed += kDt;
        }
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until the condition holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt + 0.5f); ++frame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    engine::Object* Find(std::string_view path) const { return world.FindByPath(path); }
    template <class T>
    T* At(std::string_view path) const {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(std::string_view path) const {
        const engine::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Click(std::string_view path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << "no object " << path;
        std::string why;
        ASSERT_TRUE(engine::ui::ClickObject(world, *o, why)) << path << ": " << why;
    }
    void PressKey(engine::KeyCode key) {
        world.input().TapKey(key);
        Step(2);
    }
    int Stored(std::string_view key) { return world.settings().GetInt(key); }
    int Logged(std::string_view text) const {
        int count = 0;
        for (const engine::LogLine& line : log.lines()) count += line.text == text;
        return count;
    }
    int Sent(std::string_view event) {
        int count = 0;
        for (const std::string& name : world.analytics().events()) count += name == event;
        return count;
    }
    bool DialogShown(size_t index) const {
        return index < manager->Dialogs.size() && manager->Dialogs[index].Get() &&
               manager->Dialogs[index].Get()->activeInHierarchy();
    }
    std::string Problems() const {
        std::string text;
        for (const engine::LogLine& line : log.lines())
            if (line.level != engine::LogLevel::Info)
                text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return text;
    }
};

}  // namespace story_testing
