#pragma once
// Test-only: the gameplay scene 08_GamePlay loaded from content with a fresh in-memory store,
// played through the engine's input (the "Fire1" cast and "Fire2" reel buttons) and clicks on its
// dialogs, as a person plays it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

namespace gameplay_testing {

// A bite at the first check after the float lands, and a fish that comes in within a few seconds
// of the final pull.
constexpr uint32_t kSeed = 15;
// The level manager's Dialogs, in the scene's order.
constexpr size_t kPauseDialog = 0;
constexpr size_t kCompleteDialog = 1;
constexpr size_t kFailedDialog = 3;

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr const char* kScene = "08_GamePlay";

struct TypesRegistered {
    TypesRegistered() { app::EnsureTypesRegistered(); }
};

class GameplayLevel : public ::testing::Test {
protected:
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;

    gameManager* manager = nullptr;
    Reelcraft::Fishing::FishingSystem* system = nullptr;
    Reelcraft::Fishing::Rod::FishingRod* rod = nullptr;
    SequentialActivator* sequencer = nullptr;
    ImageFillController* meter = nullptr;
    CountdownTimer* countdown = nullptr;

    // Loads the scene as the game does; the scene is added to the build list when build.json
    // does not list it yet, so the manager's reloads find it.
    void Load(uint32_t seed) {
        engine::BuildList list = world.buildList();
        if (list.IndexOf(kScene) < 0) {
            list.scenes.emplace_back(kScene);
            world.SetBuildList(list);
        }
        world.random().Seed(seed);
        ASSERT_TRUE(world.LoadSceneNow(kScene)) << LogText();
        Bind();
        ASSERT_EQ(Problems(), 0) << LogText();
    }

    // Finds the scene's services again (after a reload too).
    void Bind() {
        manager = ComponentAt<gameManager>("GameManager");
        system = ComponentAt<Reelcraft::Fishing::FishingSystem>("Angler");
        rod = system ? system->_fishingRod.Get() : nullptr;
        sequencer = ComponentAt<SequentialActivator>("CatchSequencer");
        meter = ComponentAt<ImageFillController>("Canvas/hud/TensionMeter");
        countdown = ComponentAt<CountdownTimer>("Countdown");
        ASSERT_TRUE(manager && system && rod && sequencer && meter && countdown);
    }

    template <class T>
    T* ComponentAt(std::string_view path) const {
        engine::Object* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }

    engine::Object* Find(std::string_view path) const { return world.FindByPath(path); }
    bool Shown(std::string_view path) const {
        const engine::Object* o = world.FindByPath(path);
        return o && o->activeInHierarchy();
    }
    bool DialogShown(size_t index) const {
        const engine::Object* dialog = manager->Dialogs.at(index).Get();
        return dialog && dialog->activeSelf();
    }
    int Stored(std::string_view key) { return world.settings().GetInt(key); }
    int Sent(std::string_view event) {
        int count = 0;
        for (const std::string& name : world.analytics().events()) count += name == event;
        return count;
    }

    // Warnings and errors: the scene's content gives none while it is played.
    int Problems() const {
        int problems = 0;
        for (const engine::LogLine& line : log.lines())
            problems +=
                line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error;
        return problems;
    }
    std::string LogText() const {
        std::string text;
        for (const engine::LogLine& line : log.lines())
            if (line.level != engine::LogLevel::Info)
                text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return text;
    }

    // Steps frames until the condition holds; false when `seconds` of frames pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            if (condition()) return true;
            world.Step(kDt);
        }
        return condition();
    }

    // A person's click on the button at `path`.
    void Click(std::string_view path) {
        engine::Object* button = world.FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        std::string whyNot;
        ASSERT_TRUE(engine::ui::ClickObject(world, *button, whyNot)) << path << ": " << whyNot;
    }

    engine::Object* Float() const { return rod->_fishingFloat.Get(); }
    float Fill() const { return meter->image->fillAmount(); }
    float ZoneMiddle() const { return 0.5f * (meter->greenRangeMin() + meter->greenRangeMax()); }

    // Holds the cast button for a second and lets go: the float flies out and lands on the lake.
    void Cast() {
        world.input().SetButton("Fire1", true);
        world.RunSeconds(1.0f, kDt);
        world.input().SetButton("Fire1", false);
        ASSERT_TRUE(RunUntil([&] { return Float() != nullptr; }, 2.0f));
    }

    void WaitForBite(float seconds) {
        ASSERT_TRUE(RunUntil([&] { return system->_advanced._caughtLoot; }, seconds)) << LogText();
    }

    // Reels in bursts that read the meter: held while the fill is below the middle of the green
    // zone, released above it. Runs until `done` holds; false when `seconds` pass first.
    bool ReelInTheGreen(const std::function<bool()>& done, float seconds) {
        const bool finished = RunUntil(
            [&] {
                world.input().SetButton("Fire2",
                                        !meter->firstInputReceived || Fill() < ZoneMiddle());
                return done();
            },
            seconds);
        world.input().SetButton("Fire2", false);
        return finished;
    }
    void ReelInTheGreenFor(float seconds) {
        ReelInTheGreen([] { return false; }, seconds);
    }
};

}  // namespace gameplay_testing
