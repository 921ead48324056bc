/*
 * Tests RunPlay by running whole sessions on temporary content and a data directory inside it. The
 * fixture holds the options, front ends and output streams; a test adjusts them, calls Play() and
 * checks the exit code, the printed text and often the settings file as reopened from disk. Small
 * pilots and a lambda stand in for the bot and the window. The last test forks a child process to
 * hold the directory lock.
 */
#include "app/play_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/scenario_test_support.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/settings.h"

namespace app {
namespace {

// Starts from a headless session on one scene, "pond", whose probe component leaves a mark in the
// settings under "FirstPlay". Front ends are empty until a test sets them, as in a build with
// neither window nor bot.
class PlayCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::RegisterProbe(); }

    PlayCommandTest()
        : content_("play", {{"pond", R"({"objects": [{"name": "Probe", "components": [
                                {"type": "ScenarioProbe", "fields": {"startKey": "FirstPlay"}}]}]})"}}),
          dataDir_(content_.dir() / "data") {
        options_.contentDir = content_.dir();
        options_.dataDir = dataDir_;
        options_.headless = true;
    }

    int Play() {
        // Emptied first, so that the checks after a second Play() see that run's output alone.
        out_.str("");
        err_.str("");
        return RunPlay(options_, frontEnds_, out_, err_);
    }

    // Must stay declared before dataDir_, which is initialised from its path.
    testing::TempContent content_;
    std::filesystem::path dataDir_;
    PlayOptions options_;
    PlayFrontEnds frontEnds_;
    std::ostringstream out_, err_;
};

TEST_F(PlayCommandTest, HeadlessRunReportsWhatItDidAndCommitsTheStore) {
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              "played scene pond (build index 0) headless: 300 frames, 5.00 game seconds\n");
    // Opened afresh after the session has ended, so the value can only come from what was written
    // to disk.
    auto stored = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
    EXPECT_EQ(stored->GetInt("FirstPlay"), 1);

    // An explicit count replaces the 5 second default: 12 frames at 1/60 second are 0.20 seconds.
    options_.frames = 12;
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              "played scene pond (build index 0) headless: 12 frames, 0.20 game seconds\n");
}

TEST_F(PlayCommandTest, ALevelSceneStartedDirectlyStoresItsGameModeWhenNoneIsChosen) {
    testing::TempContent levels("play-modes", {{"08_GamePlay", R"({"objects": []})"},
                                               {"09_StoryMode", R"({"objects": []})"},
                                               {"pond", R"({"objects": []})"}});
    options_.contentDir = levels.dir();
    options_.frames = 1;
    struct Case {
        const char* scene;
        int before;  // -1: never stored
        int after;
    };
    // A mode chosen in the mode selection (1 to 3) stays; any other value is replaced.
    for (const Case c :
         {Case{"08_GamePlay", -1, 1}, Case{"09_StoryMode", 0, 2}, Case{"08_GamePlay", 7, 1},
          Case{"08_GamePlay", 3, 3}, Case{"pond", 0, 0}}) {
        SCOPED_TRACE(c.scene + std::string(" from ") + std::to_string(c.before));
        // Clears the mode stored by the previous case, which would otherwise decide this one.
        std::filesystem::remove_all(dataDir_);
        if (c.before >= 0) {
            auto store = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
            store->SetInt("SceneNumber", c.before);
            // Puts the starting value on disk, where the session's own Settings::Open looks for
            // it.
            store->Commit();
        }
        options_.scene = c.scene;
        ASSERT_EQ(Play(), 0) << err_.str();
        EXPECT_EQ(
            engine::Settings::Open(dataDir_ / engine::kSettingsFileName)->GetInt("SceneNumber"),
            c.after);
        // A value never stored reads as 0, so both -1 and 0 must be reported as "it was 0".
        const std::string line = std::string(c.scene) + " is a level of game mode " +
                                 std::to_string(c.after) + ": stored SceneNumber " +
                                 std::to_string(c.after) + " (it was " +
                                 std::to_string(std::max(c.before, 0)) + ").\n";
        // The line is expected only when the session changes the value: 7 becomes 1 and is
        // announced, while 3 stays 3 and is not.
        const bool stored = c.after != std::max(c.before, 0);
        // Searching backwards from position 0 can match only at the start, so this also checks
        // that the line comes before the report on the session.
        EXPECT_EQ(out_.str().rfind(line, 0) == 0, stored) << out_.str();
        if (!stored) {
            EXPECT_EQ(out_.str().find("game mode"), std::string::npos) << out_.str();
        }
    }
}

TEST_F(PlayCommandTest, APersonAndTheBotStartAtTheFirstSceneAndSceneStartsElsewhere) {
    testing::TempContent game(
        "play-start", {{"splash", R"({"objects": []})"}, {"08_GamePlay", R"({"objects": []})"}});
    options_.contentDir = game.dir();
    options_.frames = 1;
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_NE(out_.str().find("played scene splash (build index 0)"), std::string::npos)
        << out_.str();
    // Never finishes by itself; the single frame set above ends the run.
    struct NullPilot : AutoplayPilot {
        void BeforeFrame(engine::World&) override {}
        bool Finished(const engine::World&) const override { return false; }
    };
    frontEnds_.autoplay = [](engine::World&, const PlayOptions&) {
        return std::make_unique<NullPilot>();
    };
    options_.autoplay = true;
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_NE(out_.str().find("played scene splash (build index 0)"), std::string::npos)
        << out_.str();
    // The bot is still switched on, so this shows that --scene overrides the first scene for it as
    // well.
    options_.scene = "08_GamePlay";
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_NE(out_.str().find("played scene 08_GamePlay (build index 1)"), std::string::npos)
        << out_.str();
}

TEST_F(PlayCommandTest, AutoplayPilotFeedsEveryFrameUntilItIsDone) {
    struct CountingPilot : AutoplayPilot {
        // Points at the test's own counter, because RunPlay destroys the pilot before the test can
        // look at it.
        int* frames;
        explicit CountingPilot(int* counter) : frames(counter) {}
        void BeforeFrame(engine::World& world) override {
            ++*frames;
            world.input().SetButton("Fire1", true);
        }
        // The loop asks this before feeding a frame, so after the seventh BeforeFrame it stops
        // without an eighth.
        bool Finished(const engine::World&) const override { return *frames == 7; }
    };
    int frames = 0;
    int requestedLevels = 0;
    frontEnds_.autoplay = [&](engine::World&, const PlayOptions& options) {
        // Records what the factory was given, to show that --levels reaches the bot.
        requestedLevels = options.levels.value_or(0);
        return std::make_unique<CountingPilot>(&frames);
    };
    options_.autoplay = true;
    options_.levels = 2;
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(requestedLevels, 2);
    EXPECT_NE(out_.str().find(" 7 frames, "), std::string::npos) << out_.str();
}

TEST_F(PlayCommandTest, RefusesWhatThisBuildCannotDo) {
    struct Case {
        PlayOptions options;
        std::string error;
    };
    // The cases copy the fixture's options, so they are headless and have a valid content folder;
    // the one changed field causes the refusal.
    PlayOptions autoplay = options_;
    autoplay.autoplay = true;
    PlayOptions screenshot = options_;
    screenshot.screenshot = content_.dir() / "shot.png";
    PlayOptions unknownScene = options_;
    unknownScene.scene = "harbour";
    for (const Case& c :
         std::vector<Case>{{autoplay, "--autoplay needs the autoplay bot"},
                           {screenshot, "--screenshot needs the windowed player (drop --headless)"},
                           {unknownScene, "scene \"harbour\" is not in the build list"}}) {
        options_ = c.options;
        EXPECT_EQ(Play(), 1);
        // Nothing on the normal output shows that the session was refused before it reported
        // anything.
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find(c.error), std::string::npos) << err_.str();
    }
}

TEST_F(PlayCommandTest, WindowedFrontEndTakesTheLoopUnlessHeadless) {
    int windowRuns = 0;
    // With canOpenWindow left unset, having a window function is enough for a windowed session.
    frontEnds_.window = [&](engine::World& world, const PlayOptions&, AutoplayPilot* pilot) {
        ++windowRuns;
        EXPECT_EQ(pilot, nullptr);
        EXPECT_EQ(world.activeScene().name, "pond");
        // An unusual exit code, to show that RunPlay hands the front end's result through
        // unchanged.
        return 3;
    };
    options_.headless = false;
    EXPECT_EQ(Play(), 3);
    options_.headless = true;
    EXPECT_EQ(Play(), 0);
    // Still 1 after two sessions: the headless one ran its own loop although the window was there.
    EXPECT_EQ(windowRuns, 1);
}

// A second game on a data directory would write its older cached values over the first one's.
TEST_F(PlayCommandTest, SecondGameOnADataDirectoryIsRefusedAndTheStoreLeftAlone) {
    {
        auto stored = engine::Settings::Open(dataDir_ / engine::kSettingsFileName);
        // Differs from the 1 that a completed session leaves, so finding 5 later proves that the
        // refused one did not touch the store. The block closes the store before the others open
        // it.
        stored->SetInt("FirstPlay", 5);
    }
    // Carries one byte from the child once it has tried to take the lock, so Play() does not run
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(ready[0]);
        const engine::DataDirLock lock = engine::DataDirLock::Acquire(dataDir_);
        const char held = lock.status() == engine::DataDirLock::Status::Held ? 'h' : 'x';
        // _exit ends the child without running the exit handlers and static destructors it shares
        // with the test process.
        if (write(ready[1], &held, 1) != 1) _exit(2);
        // Keeps the lock held until the parent kills the child.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, read() returns 0 if the child dies early,
    // instead of waiting for ever.
    close(ready[1]);
    char held = 0;
    const bool childReady = read(ready[0], &held, 1) == 1 && held == 'h';
    close(ready[0]);

    const int code = childReady ? Play() : -1;
    // The child is killed and waited for before any assertion can leave the test. Waiting also
    // makes sure the process is gone when Play() runs again below.
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(childReady);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "reelcraft play: another game is using the data directory " +
                              dataDir_.string() + "\n");
    EXPECT_EQ(engine::Settings::Open(dataDir_ / engine::kSettingsFileName)->GetInt("FirstPlay"), 5);

    // The killed game left the directory free.
    ASSERT_EQ(Play(), 0) << err_.str();
    EXPECT_EQ(engine::Settings::Open(dataDir_ / engine::kSettingsFileName)->GetInt("FirstPlay"), 1);
}

}  // namespace
}  // namespace app
