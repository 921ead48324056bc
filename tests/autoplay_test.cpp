// The autoplay bot started in the gameplay scene (`--scene 08_GamePlay`) on a machine without a
// display: three levels from a fresh store, progress kept for the next run, a level it cannot
// finish failing the run, and the green zone read where the meter counts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/autoplay_pilot.h"
#include "app/autoplay_screen.h"
#include "app/play_command.h"
#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "fishing_scene/image_fill_controller.h"

namespace {

constexpr const char* kScene = app::PlayOptions::kGameplayScene;

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("reelcraft-autoplay-data-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
        options_.dataDir = dataDir_;
        // The level scene alone; the run from the first scene has its own tests.
        options_.scene = kScene;
        frontEnds_.autoplay = app::AutoplayFactory(out_);
    }
    ~AutoplayTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    int Play() {
        out_.str("");
        err_.str("");
        return app::RunPlay(options_, frontEnds_, out_, err_);
    }

    static int Count(const std::string& text, const std::string& what) {
        int count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    std::filesystem::path dataDir_;
    app::PlayOptions options_;
    app::PlayFrontEnds frontEnds_;
    std::ostringstream out_, err_;
};

TEST_F(AutoplayTest, WithoutADisplayTheBotWinsThreeLevelsAndTheStoreKeepsThem) {
    // What `make play` does on a machine where no window opens.
    frontEnds_.window = [](engine::World&, const app::PlayOptions&, app::AutoplayPilot*) {
        ADD_FAILURE() << "no window can open here";
        return 1;
    };
    frontEnds_.canOpenWindow = [](std::string& why) {
        why = "no display (DISPLAY is not set)";
        return false;
    };
    ASSERT_EQ(Play(), 0) << out_.str() << err_.str();
    const std::string timeline = out_.str();
    EXPECT_EQ(timeline.rfind("No display (DISPLAY is not set): playing 3 levels headless with the "
                             "autoplay bot.\n",
                             0),
              0u)
        << timeline;
    EXPECT_NE(timeline.find("played scene 08_GamePlay"), std::string::npos) << timeline;
    for (int level = 1; level <= 3; ++level) {
        const std::string prefix = "  level " + std::to_string(level) + "  ";
        for (const char* event : {"cast: ", "float on the water", "bite: ", "combo 5X",
                                  "automatic pull", "landed ", "level complete"})
            EXPECT_EQ(Count(timeline, prefix + event), 1) << prefix << event << "\n" << timeline;
    }
    EXPECT_EQ(Count(timeline, "Next: on to the next level"), 2) << timeline;
    EXPECT_NE(timeline.find("autoplay done: 3 of 3 levels complete"), std::string::npos)
        << timeline;
    EXPECT_EQ(Count(timeline, "error: "), 0) << timeline;

    {
        // Started directly, 08_GamePlay files its progress under its own mode, 1, where the level
        // selection of that mode reads it.
        auto store = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
        EXPECT_EQ(store->GetInt("SceneNumber"), 1);
        EXPECT_EQ(store->GetInt("Level_Number"), 4);
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(store->GetInt("levels_1_" + std::to_string(level)), 1) << level;
        EXPECT_EQ(store->GetInt("levels_0_1"), 0);
    }

    // The next session goes on from the stored progress.
    options_.levels = 1;
    ASSERT_EQ(Play(), 0) << out_.str() << err_.str();
    EXPECT_NE(out_.str().find("  level 4  start"), std::string::npos) << out_.str();
    EXPECT_EQ(engine::Settings::Open(dataDir_ / engine::kSettingsFileName)->GetInt("Level_Number"),
              5);
}

TEST_F(AutoplayTest, ALevelTheBotCannotFinishEndsTheRunWithExitOne) {
    frontEnds_.autoplay = [this](engine::World&, const app::PlayOptions&) {
        app::AutoplaySettings settings;
        settings.levels = 1;
        settings.levelTimeLimit = 3;  // too short for any catch
        return std::make_unique<app::AutoplayBot>(settings, out_);
    };
    options_.headless = true;
    options_.autoplay = true;
    EXPECT_EQ(Play(), 1);
    EXPECT_NE(out_.str().find("  level 1  gave up: level 1 was not finished within 3 s"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("autoplay stopped: 0 of 1 levels complete"), std::string::npos)
        << out_.str();
}

TEST_F(AutoplayTest, TheGreenZoneIsReadWhereTheMeterCountsIt) {
    app::EnsureTypesRegistered();
    engine::CapturingLog quiet;
    std::set<std::string> zonesSeen;
    for (uint32_t seed = 0; seed < 40 && zonesSeen.size() < 3; ++seed) {
        engine::WorldOptions worldOptions;
        worldOptions.seed = seed;
        engine::World world(std::move(worldOptions));
        ASSERT_TRUE(world.LoadSceneNow(kScene));
        // The meter shows from the first pull on the reel.
        world.input().SetButton("Fire2", true);
        world.RunFrames(3);
        app::ScreenReader reader;
        const app::ScreenView& view = reader.Read(world);
        const ImageFillController* meter = ImageFillController::instance.Get();
        ASSERT_NE(meter, nullptr);
        ASSERT_NE(meter->zoneImage(), nullptr);
        ASSERT_TRUE(view.meter.shown);
        zonesSeen.insert(meter->zoneImage()->object().name());
        EXPECT_NEAR(view.meter.zoneMin, meter->greenRangeMin(), 1e-3)
            << meter->zoneImage()->object().name();
        EXPECT_NEAR(view.meter.zoneMax, meter->greenRangeMax(), 1e-3)
            << meter->zoneImage()->object().name();
        EXPECT_LT(view.meter.zoneMin, view.meter.zoneMax);
    }
    EXPECT_EQ(zonesSeen.size(), 3u);
}

}  // namespace
