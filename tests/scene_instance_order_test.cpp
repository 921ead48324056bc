// Scene-wide instance references are set in OnCreate, so a component finds another's instance in
// its OnStart whatever their order in the scene file. Here every reader comes before the
// component it reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"
#include "flow/progress_keys.h"

namespace {

// The manager, the reset marker and the float all read an instance in OnStart; the tension meter
// and the catch sequencer, which own those instances, come last.
constexpr const char* kReversedScene = R"({"objects": [
    {"id": "manager", "name": "Manager", "components": [{"type": "gameManager", "fields": {}}]},
    {"id": "reset", "name": "Reset", "components": [{"type": "ResetUiFish", "fields": {}}]},
    {"id": "float", "name": "Float", "components": [{"type": "FishingFloat", "fields": {}}]},
    {"id": "meter", "name": "Tension Meter",
     "components": [{"type": "ImageFillController", "fields": {}}]},
    {"id": "firstStep", "name": "First Step", "active": false},
    {"id": "sequencer", "name": "Sequencer", "components": [{"type": "SequentialActivator",
     "fields": {"gameObjectsArray": [{"ref": "firstStep"}]}}]}
]})";

class SceneInstanceOrderTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reelcraft-instance-order-" + std::to_string(::getpid()));
    engine::CapturingLog log;

    void SetUp() override {
        app::EnsureTypesRegistered();
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": ["reversed"]})";
        std::ofstream(dir / "scenes" / "reversed.json") << kReversedScene;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    engine::WorldOptions Options() const {
        engine::WorldOptions options;
        options.contentDir = dir;
        return options;
    }
};

TEST_F(SceneInstanceOrderTest, ReadersBeforeTheOwnersFindTheInstancesInOnStart) {
    engine::World world(Options());
    // Level 3: every third level the manager tells the meter to move its zone, in its OnStart.
    world.settings().SetInt(ProgressKeys::kFirstPlay, 1);
    world.settings().SetInt(ProgressKeys::kLevelNumber, 3);
    ASSERT_TRUE(world.LoadSceneNow("reversed"));
    world.Step();

    auto* meter = world.FindByPath("Tension Meter")->GetComponent<ImageFillController>();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->moveChildImage) << "gameManager::OnStart reached the meter";

    auto* sequencer = world.FindByPath("Sequencer")->GetComponent<SequentialActivator>();
    ASSERT_NE(sequencer, nullptr);
    EXPECT_EQ(sequencer->FishingFloat.Get(), world.FindByPath("Float"))
        << "FishingFloat::OnStart handed the sequencer its float";
    EXPECT_TRUE(world.FindByPath("First Step")->activeSelf())
        << "ResetUiFish::OnStart reset the sequencer, which shows its first step";
}

TEST_F(SceneInstanceOrderTest, OnDestroyClearsTheInstanceOnlyWhileItNamesTheDestroyedComponent) {
    engine::World world(Options());
    ASSERT_TRUE(world.LoadSceneNow("reversed"));
    auto* first = world.FindByPath("Tension Meter")->GetComponent<ImageFillController>();
    ASSERT_EQ(ImageFillController::instance.Get(), first);

    auto* second = world.CreateObject("Second Meter")->AddComponent<ImageFillController>();
    ASSERT_EQ(ImageFillController::instance.Get(), second) << "the newest meter takes over";
    world.Destroy(first);
    EXPECT_EQ(ImageFillController::instance.Get(), second) << "the older meter leaves it alone";

    world.Destroy(second);
    EXPECT_FALSE(ImageFillController::instance.IsSet());
}

}  // namespace
