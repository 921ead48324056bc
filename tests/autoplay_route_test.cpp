// The autoplay bot from the first scene, as a newcomer plays: the demo and the privacy notice on
// a fresh store, the menus, the tips and the tackle shop, the levels and out by the main menu's
// Exit; a second run that goes on from the stored progress; and runs where the simulated ad
// networks have no video to give or consent cannot be settled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_pilot.h"
#include "app/play_command.h"
#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/runtime/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Far beyond a run of a few levels: reaching it means the bot never finished.
constexpr int kFrameLimit = 60 * 60 * 60;

class AutoplayRouteTest : public ::testing::Test {
protected:
    AutoplayRouteTest()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("reelcraft-autoplay-route-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        app::EnsureTypesRegistered();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    ~AutoplayRouteTest() override {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void WriteAds(const std::string& json) { std::ofstream(dataDir_ / "ads.json") << json; }

    // One session on the data directory as `reelcraft play --headless --autoplay` runs it, on a
    // world the test keeps to read afterwards. True when the bot succeeded.
    bool Run(int levels, const std::function<void(engine::World&)>& before = {}) {
        world_.reset();
        timeline_.str("");
        engine::WorldOptions options;
        options.settings = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
        world_ = std::make_unique<engine::World>(std::move(options));
        engine::AdsService::Of(*world_).ConfigureFromDataDir(dataDir_);
        app::AnswerAdsInGameTime(*world_);
        if (before) before(*world_);
        if (!world_->LoadSceneNow(world_->buildList().scenes.front())) return false;
        app::AutoplaySettings settings;
        settings.levels = levels;
        app::AutoplayBot bot(settings, timeline_);
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            if (bot.Finished(*world_) || world_->platform().quitRequested()) break;
            bot.BeforeFrame(*world_);
            world_->Step(kDt);
        }
        bot.SessionEnded(*world_);
        world_->settings().Commit();
        return bot.Succeeded();
    }

    int Stored(const char* key) { return world_->settings().GetInt(key); }
    std::string Timeline() const { return timeline_.str(); }
    static int Count(const std::string& text, const std::string& what) {
        int count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }
    // The analytics events named in `wanted`, in the order sent.
    std::vector<std::string> Events(const std::vector<std::string>& wanted) const {
        std::vector<std::string> sent;
        for (const std::string& name : world_->analytics().events())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) sent.push_back(name);
        return sent;
    }
    int AdsLogged(engine::AdFormat format, const char* action) const {
        int count = 0;
        for (const engine::AdsLogEntry& entry : engine::AdsService::Of(*world_).log())
            count += entry.format == format && entry.action == action;
        return count;
    }

    std::filesystem::path dataDir_;
    std::ostringstream timeline_;
    std::unique_ptr<engine::World> world_;
    engine::CapturingLog quiet_;
};

TEST_F(AutoplayRouteTest, FromAFreshStoreThroughTheMenusToThreeLevelsAndOut) {
    ASSERT_TRUE(Run(3)) << Timeline();
    const std::string timeline = Timeline();
    for (const char* key : {"Demo", "Consent", "SceneNumber", "Tutorial", "levels_1_0",
                            "levels_1_1", "levels_1_2", "levels_1_3"})
        EXPECT_EQ(Stored(key), 1) << key << "\n" << timeline;
    EXPECT_EQ(Stored("Level_Number"), 4);
    // 100 coins a level (50, doubled by the video): after level 2 they cover the Carbon Flyer
    // (200, the store's second rod, index 1).
    EXPECT_EQ(Events({"MainMenu PlayButtonClicked", "Game Play Scene", "Level Completed",
                      "Rod Upgraded1"}),
              (std::vector<std::string>{"MainMenu PlayButtonClicked", "Game Play Scene",
                                        "Level Completed", "Game Play Scene", "Level Completed",
                                        "Rod Upgraded1", "Game Play Scene", "Level Completed"}));
    EXPECT_EQ(AdsLogged(engine::AdFormat::Interstitial, "show"), 3) << timeline;
    EXPECT_GT(AdsLogged(engine::AdFormat::Banner, "show"), 0);
    EXPECT_GT(AdsLogged(engine::AdFormat::Banner, "hide"), 0);
    EXPECT_TRUE(world_->platform().quitRequested());

    // Every screen of the route, in order.
    size_t at = 0;
    for (const char* step : {"scene 01_Splash",
                             "click \"Tap here\"",
                             "click \"Next\"",
                             "scene 02_MainMenu",
                             "click \"I agree\"",
                             "click \"Play\"",
                             "scene ModeSelection",
                             "click \"Fishing\"",
                             "click \"Play\"",
                             "scene 04_Horse Selection",
                             "click \"Next\"",
                             "scene HowToPlay",
                             "click \"Let's go\"",
                             "scene TackleShop",
                             "click \"Proceed\"",
                             "scene LevelSelection",
                             "level 1 is the highest open",
                             "scene 08_GamePlay",
                             "level 1  start",
                             "level 1  level complete",
                             "level 2  start",
                             "level 2  level complete, coins 200",
                             "scene 03_RodSelection",
                             "buying the rod for 200 coins",
                             "scene ModeSelection",
                             "scene LevelSelection",
                             "level 3 is the highest open",
                             "level 3  start",
                             "level 3  level complete",
                             "click \"Menu\"",
                             "scene 02_MainMenu",
                             "click \"Exit\"",
                             "click \"Yes\""}) {
        const size_t found = timeline.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " after offset " << at << "\n" << timeline;
        at = found + 1;
    }
    EXPECT_NE(timeline.find("autoplay done: 3 of 3 levels complete"), std::string::npos)
        << timeline;
    EXPECT_EQ(Count(timeline, "error: "), 0) << timeline;

    // The next session: no demo, no notice; the level selection offers level 4.
    ASSERT_TRUE(Run(1)) << Timeline();
    EXPECT_EQ(Count(Timeline(), "click \"Tap here\""), 0) << Timeline();
    EXPECT_EQ(Count(Timeline(), "click \"I agree\""), 0) << Timeline();
    EXPECT_NE(Timeline().find("level 4 is the highest open"), std::string::npos) << Timeline();
    EXPECT_NE(Timeline().find("level 4  level complete"), std::string::npos) << Timeline();
    EXPECT_EQ(Stored("Level_Number"), 5);
}

TEST_F(AutoplayRouteTest, WithoutVideosTheClaimsPayTheirPlainCoins) {
    WriteAds(R"({"rewarded": {"fill": false}, "secondary": {"initialised": false}})");
    ASSERT_TRUE(Run(2)) << Timeline();
    EXPECT_EQ(AdsLogged(engine::AdFormat::Rewarded, "show"), 0);
    // A level pays 50 coins; the video would double it.
    EXPECT_NE(Timeline().find("level 1  level complete, coins 50\n"), std::string::npos)
        << Timeline();
    EXPECT_NE(Timeline().find("level 2  level complete, coins 100\n"), std::string::npos)
        << Timeline();
    EXPECT_TRUE(world_->platform().quitRequested());
}

TEST_F(AutoplayRouteTest, AnOfflineFirstLaunchWhoseConsentCannotBeSettledStillPlays) {
    WriteAds(R"({"consent": {"status": "required", "consentError": "No network."}})");
    ASSERT_TRUE(Run(1, [](engine::World& world) {
        world.platform().internetReachability = engine::InternetReachability::NotReachable;
    })) << Timeline();
    EXPECT_EQ(AdsLogged(engine::AdFormat::Consent, "updateFailed"), 1) << Timeline();
    EXPECT_EQ(AdsLogged(engine::AdFormat::Consent, "updated"), 0) << Timeline();
    EXPECT_EQ(Stored("Level_Number"), 2);
    EXPECT_TRUE(world_->platform().quitRequested());
}

TEST_F(AutoplayRouteTest, CoinsThatCoverTheCheapestRodBuyIt) {
    // 200 coins preset and 100 for the first level: the Carbon Flyer (200, the second rod) is
    // the cheapest sold for coins.
    {
        auto store = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
        store->SetInt("Cash", 200);
        store->Commit();
    }
    ASSERT_TRUE(Run(2)) << Timeline();
    EXPECT_EQ(Stored("BuyItem_1"), 1) << Timeline();
    EXPECT_EQ(Stored("EquipedItem"), 1);
    EXPECT_EQ(Stored("Cash"), 200 + 100 - 200 + 100);
    const std::string timeline = Timeline();
    size_t at = 0;
    for (const char* step :
         {"level 1  level complete, coins 300", "to the rod store", "scene 03_RodSelection",
          "click \"Buy\"", "click \"Yes\"", "buying the rod for 200 coins", "click \"OK\"",
          "click \"Select\"", "scene ModeSelection", "scene 08_GamePlay", "level 2  start"}) {
        const size_t found = timeline.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " after offset " << at << "\n" << timeline;
        at = found + 1;
    }
    EXPECT_EQ(Events({"Rod Upgraded1"}).size(), 1u);
}

}  // namespace
