/*
 * Checks that Platform records what is asked of it and that Analytics keeps events in memory and,
 * once a sink is set, in a file of JSON lines. The Platform tests change its public fields
 * directly and read the result back through accessors and ToJson. The file tests share a fixture
 * that gives each test its own temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

TEST(PlatformTest, RecordsRequestsAndReportsThemAsJson) {
    Platform platform;
    EXPECT_EQ(platform.applicationIdentifier, "com.reelcraft.game");
    EXPECT_EQ(platform.screenWidth, 1280);
    EXPECT_EQ(platform.screenHeight, 720);
    EXPECT_FALSE(platform.isEditor);
    EXPECT_TRUE(platform.IsOnline());

    std::vector<std::string> hooked;
    platform.Vibrate();
    platform.OpenURL("https://example.org/a");
    // Set after the first URL on purpose: both URLs must be recorded, but only the second may
    // reach the hook.
    platform.onOpenUrl = [&](const std::string& url) { hooked.push_back(url); };
    platform.Vibrate();
    platform.OpenURL("market://details?id=com.reelcraft.game");
    platform.Quit();
    platform.sleepTimeout = Platform::kNeverSleep;
    platform.targetFrameRate = 60;
    platform.internetReachability = InternetReachability::ViaCarrierDataNetwork;

    EXPECT_EQ(platform.vibrationCount(), 2);
    EXPECT_EQ(platform.openedUrls(),
              (std::vector<std::string>{"https://example.org/a",
                                        "market://details?id=com.reelcraft.game"}));
    EXPECT_EQ(hooked, (std::vector<std::string>{"market://details?id=com.reelcraft.game"}));
    EXPECT_TRUE(platform.quitRequested());
    // Comparing parsed JSON keeps the test independent of key order and spacing. The -1 is
    // kNeverSleep, set above.
    EXPECT_EQ(platform.ToJson(), nlohmann::json::parse(R"({
        "vibrations": 2,
        "openedUrls": ["https://example.org/a", "market://details?id=com.reelcraft.game"],
        "quitRequested": true,
        "targetFrameRate": 60,
        "sleepTimeout": -1,
        "internetReachability": "ViaCarrierDataNetwork"
    })"));
}

TEST(PlatformTest, OnlineOverCarrierOrLocalNetworkOnly) {
    const struct {
        InternetReachability reachability;
        bool online;
    } cases[] = {
        {InternetReachability::NotReachable, false},
        {InternetReachability::ViaCarrierDataNetwork, true},
        {InternetReachability::ViaLocalAreaNetwork, true},
    };
    // A fresh Platform for each case keeps the default reachability, which is online, from hiding
    // a failed assignment in an earlier case.
    for (const auto& c : cases) {
        Platform platform;
        platform.internetReachability = c.reachability;
        EXPECT_EQ(platform.IsOnline(), c.online) << InternetReachabilityName(c.reachability);
    }
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    // The directory carries the test's name so that tests do not share files. Clearing it first
    // removes what an aborted run may have left behind, which would otherwise add lines to an
    // appended file.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (std::string("analytics_") + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static std::vector<std::string> Lines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir_;
};

TEST(AnalyticsTest, RecordsEventsInOrderWithRisingSequence) {
    Analytics analytics;
    analytics.Initialize();
    // A repeated call is counted, not ignored, hence the 2 below.
    analytics.Initialize();
    EXPECT_EQ(analytics.initializeCount(), 2);

    EXPECT_EQ(analytics.CustomEvent("level_start"), 1u);
    EXPECT_EQ(analytics.CustomEvent("fish_caught"), 2u);
    EXPECT_EQ(analytics.CustomEvent("level_start"), 3u);
    EXPECT_EQ(analytics.lastSequence(), 3u);
    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{"level_start", "fish_caught", "level_start"}));
    EXPECT_EQ(analytics.ToJson(),
              nlohmann::json::parse(R"(["level_start", "fish_caught", "level_start"])"));
}

TEST_F(AnalyticsFileTest, AppendsOneJsonLinePerEventOnceTheSinkIsSet) {
    const auto path = dir_ / "events.jsonl";
    {
        // The inner scope closes this stream, so its line is on disk before Analytics opens the
        // same file.
        std::ofstream existing(path);
        existing << "{\"event\":\"earlier_session\"}\n";
    }
    Analytics analytics;
    analytics.CustomEvent("before_sink");
    analytics.SetFileSink(path);
    analytics.CustomEvent("level_start");
    analytics.CustomEvent("say \"hi\"");

    const auto lines = Lines(path);
    // The three lines are the earlier one plus the two events sent after the sink was set;
    // "before_sink" must not be written later.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"event\":\"earlier_session\"}");
    EXPECT_EQ(nlohmann::json::parse(lines[1]), (nlohmann::json{{"event", "level_start"}}));
    // Parsing the line back shows that the quotes in the event name were escaped.
    EXPECT_EQ(nlohmann::json::parse(lines[2]), (nlohmann::json{{"event", "say \"hi\""}}));
    // Also three, but a different three: memory holds "before_sink" and not the earlier session's
    // line.
    EXPECT_EQ(analytics.events().size(), 3u);
}

TEST_F(AnalyticsFileTest, FileIsOpenedOnlyWhenTheFirstEventArrives) {
    const auto path = dir_ / "lazy.jsonl";
    Analytics analytics;
    analytics.SetFileSink(path);
    // Setting the sink alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    analytics.CustomEvent("first");
    EXPECT_EQ(Lines(path).size(), 1u);
}

TEST_F(AnalyticsFileTest, UnopenableFileWarnsOnceAndEventsAreStillRecorded) {
    CapturingLog log;
    // The parent directory is never created, so opening the file fails.
    const auto bad = dir_ / "missing_dir" / "events.jsonl";
    Analytics analytics;
    analytics.SetFileSink(bad);
    analytics.CustomEvent("a");
    analytics.CustomEvent("b");
    // Two events, one line in the log: the failed open is reported for the first event and not
    // again for the second.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Analytics: cannot open event file " + bad.string()));
    EXPECT_EQ(analytics.events(), (std::vector<std::string>{"a", "b"}));

    // A new sink starts afresh.
    const auto good = dir_ / "events.jsonl";
    analytics.SetFileSink(good);
    analytics.CustomEvent("c");
    // Compares raw text, so this also pins the compact form without spaces. Events "a" and "b"
    // must not be carried over to the new sink.
    EXPECT_EQ(Lines(good), (std::vector<std::string>{"{\"event\":\"c\"}"}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
