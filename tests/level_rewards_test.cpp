// The level's rewards in the gameplay scene, reached from the first scene with both managers
// live: the complete dialog's claims and count-up, the rate-us prompt, the golden spinner's video
// button and the video skip of a failed level. Played through input and clicks.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <algorithm>
#include <cctype>

#include "ads/mob_ads_network.h"
#include "ads/rewarded_video_script.h"
#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"
#include "audio/sounds_manager.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "flow/level_complete_popup.h"
#include "flow/progress_keys.h"
#include "tests/gameplay_test_rig.h"

namespace {

using gameplay_testing::kDt;
using gameplay_testing::kSeed;

constexpr const char* kComplete = "DialogCanvas/Dialogs/LevelComplete";

// The ads service belongs to the fixture's world, while `config` is only a local copy that reaches
// the service in Boot. A test that needs other networks or consent changes `config` before it
// calls Boot.
class LevelRewardsTest : public gameplay_testing::GameplayLevel {
protected:
    engine::AdsService& ads = engine::AdsService::Of(world);
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();

    // The game's start: the splash and its managers, the menu, then the gameplay scene.
    void Boot(bool withAds = true) {
        // Both values are stored before any scene loads, so the start-up scenes already find them.
        // Mode 1 also gives the level keys their prefix, as in "levels_1_1".
        world.settings().SetInt("SceneNumber", 1);
        world.settings().SetInt("Demo", 1);  // the first-run demo was finished once
        ads.Configure(config);
        if (withAds) {
            // gtest's ASSERT macros leave only the function they stand in. These helpers therefore
            // return void, and their callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(world.LoadSceneNow("01_Splash"));
            ASSERT_TRUE(RunUntil([&] { return world.activeScene().name == "02_MainMenu"; }, 3.0f));
            // Seeded only after the splash and the menu have run, so random numbers drawn there
            // cannot shift the level's sequence.
            world.random().Seed(kSeed);
            // LoadScene only queues the scene and the step applies it. Bind has to follow the
            // step, or the rig would still look at the menu.
            world.LoadScene("08_GamePlay");
            world.Step(kDt);
            Bind();
        } else {
            ASSERT_NO_FATAL_FAILURE(Load(kSeed));
        }
        world.Step(kDt);
    }
    // Stops in the frame where the game status leaves GamePlaying, before the dialog is up. A test
    // that checks what happens at the completion itself calls this instead of Complete.
    void PlayToTheReveal() {
        ASSERT_NO_FATAL_FAILURE(Cast());
        ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
        ASSERT_TRUE(RunUntil([&] { return manager->gameStatus != GameStatus::GamePlaying; }, 5.0f));
    }
    // Plays the level to its complete dialog.
    void Complete() {
        ASSERT_NO_FATAL_FAILURE(PlayToTheReveal());
        ASSERT_TRUE(RunUntil([&] { return DialogShown(1); }, 3.0f));
    }
    // Looked up on each call, because Next() replaces the scene and a kept pointer would belong to
    // the old one.
    LevelCompletePopup* Popup() const {
        return Find(kComplete)->GetComponent<LevelCompletePopup>();
    }
    std::string Path(const char* child) const { return std::string(kComplete) + "/" + child; }
    // The number on the label, not the stored cash. The two differ while the count-up runs.
    std::string CoinsShown() const {
        return Find(Path("TotalCoinsTxt"))->GetComponent<engine::Text>()->text();
    }
    void Next() {
        Click(Path("UI_Buttons/Next"));
        // The next level can be the same scene again, so its name would not show the change; the
        // serial differs after each load. It is read after the click and before any step, while
        // the old scene is still active.
        const int scene = world.activeScene().serial;
        ASSERT_TRUE(RunUntil([&] { return world.activeScene().serial != scene; }, 6.0f));
        Bind();
        world.Step(kDt);
    }
    // Counts the service's log entries rather than asking whether an ad is up, so one that has
    // already closed still counts.
    int Interstitials() const {
        int shown = 0;
        for (const engine::AdsLogEntry& e : ads.log())
            shown += e.format == engine::AdFormat::Interstitial && e.action == "show";
        return shown;
    }
};

// Starts from 120 so that the old total, the reward of 50 and the new total of 170 cannot be
// mistaken for one another.
TEST_F(LevelRewardsTest, ACompletedLevelPaysThePlainClaimAndCountsItUp) {
    world.settings().SetInt("Cash", 120);
    ASSERT_NO_FATAL_FAILURE(Boot());
    SoundsManager* sounds = SoundsManager::instance.Get();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(MobAdsNetwork::instance.Get(), nullptr);
    engine::AudioSource* music = sounds->MusicSource.Get();
    ASSERT_TRUE(music->isPlaying());

    // Complete() would run on until the dialog shows and miss the frame in which the sound starts
    // and the music pauses.
    ASSERT_NO_FATAL_FAILURE(PlayToTheReveal());
    // The stinger and the music's pause come in the same frame.
    EXPECT_TRUE(sounds->LevelComplete_DS->isPlaying());
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(Shown("DialogCanvas/RateUsPopup")) << "offered at the completion";
    ASSERT_TRUE(RunUntil([&] { return DialogShown(1); }, 3.0f));
    world.Step(kDt);  // the popup starts before its first frame
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(CoinsShown(), "120");
    EXPECT_FALSE(Shown(Path("ClaimBtn")));
    EXPECT_FALSE(Shown(Path("UI_Buttons")));

    // The plain claim shows 1 s after the popup starts: not on the frame before, on the one at it.
    world.RunSeconds(1.0f - 3 * kDt, kDt);
    EXPECT_FALSE(Shown(Path("ClaimBtn")));
    ASSERT_TRUE(RunUntil([&] { return Shown(Path("ClaimBtn")); }, 3 * kDt));
    Click(Path("ClaimBtn"));
    // The whole reward is stored within the click; only the label takes its time.
    EXPECT_EQ(Stored("Cash"), 170);
    EXPECT_TRUE(Shown(Path("UI_Buttons")));
    EXPECT_FALSE(Shown(Path("MultiplierBar")));
    // 10 s from 120 to 170: 145 halfway, 170 at the end and after.
    world.RunSeconds(5.0f, kDt);
    // Halfway is 120 + 50 * 5 / 10 = 145. The tolerance of 1 allows for whole numbers and the
    // frame the count began in.
    EXPECT_NEAR(std::stoi(CoinsShown()), 145, 1);
    // Runs to 10.5 s in all, past the end of the count, so a label that went beyond 170 would
    // show.
    world.RunSeconds(5.5f, kDt);
    EXPECT_EQ(CoinsShown(), "170");
    EXPECT_EQ(Sent("Level Completed"), 1);

    // Claiming again, or a late video answer, pays nothing more.
    Popup()->claim();
    // Both video answers are called directly, as they would arrive after the plain claim has paid.
    Popup()->RewardSuccessfull();
    Popup()->RewardFailed();
    EXPECT_EQ(Stored("Cash"), 170);
    EXPECT_EQ(Problems(), 0) << LogText();
}

// A video claim: only a video watched through doubles the reward; every other outcome pays the
// plain reward, once.
struct VideoCase {
    const char* name;
    bool withAds;
    // Changes the configuration before Boot hands it to the ads service.
    std::function<void(engine::AdsConfig&)> configure;
    bool closeEarly;
    bool paidAtOnce;  // before the claim's request returns
    // The total added to the cash: 100 for a video watched through, otherwise the plain 50.
    int paid;
    bool notice;
    // Last and with a default, so that only the row that needs it has to name it.
    bool offlineStart = false;  // consent required and no internet: no network ever starts
};

// A fixture that a plain TEST can create as a local object, one for each table row. gtest does not
// call SetUp or TearDown on such an object, so Play does the preparation itself.
class VideoClaimRun : public LevelRewardsTest {
public:
    // gtest declares TestBody pure virtual; without this empty body the class could not be
    // instantiated.
    void TestBody() override {}
    void Play(const VideoCase& c) {
        c.configure(config);
        if (c.offlineStart)
            world.platform().internetReachability = engine::InternetReachability::NotReachable;
        ASSERT_NO_FATAL_FAILURE(Boot(c.withAds));
        ASSERT_NO_FATAL_FAILURE(Complete());
        // Read after the level is complete, so the checks below measure only what the claim adds.
        const int before = Stored("Cash");
        Click(Path("ClaimWithRewardBtn"));
        // Where no video can start, the answer comes inside the click and the cash is already
        // there. A false value leaves the moment of payment unchecked.
        if (c.paidAtOnce) {
            EXPECT_EQ(Stored("Cash"), before + 50);
        }
        // The ad needs this frame to come up before it can be closed early.
        world.Step(kDt);
        if (c.closeEarly) ads.CloseFullScreenAd();
        world.RunSeconds(3.0f, kDt);
        // An exact sum, so a second payment from a late answer would fail here too.
        EXPECT_EQ(Stored("Cash"), before + c.paid);
        EXPECT_EQ(Shown(Path("NoAdAvaliable")), c.notice);
        EXPECT_TRUE(Shown(Path("UI_Buttons")));
    }
};

TEST(LevelRewardsVideoTest, AVideoClaimPaysOnceWhateverTheNetworksDo) {
    const auto none = [](engine::AdsConfig&) {};
    const std::vector<VideoCase> cases = {
        {"watched through", true, none, false, false, 100, false},
        {"closed early", true, none, true, false, 50, true},
        {"secondary skipped", true,
         [](engine::AdsConfig& c) {
             // Without a fill from the first network the request goes on to the secondary one,
             // whose outcome then decides.
             c.rewarded.fill = false;
             c.secondary.rewardedOutcome = engine::RewardedOutcome::Skipped;
         },
         false, false, 50, true},
        {"no secondary", true,
         [](engine::AdsConfig& c) {
             // Neither network can take the request, so the plain reward is paid before the click
             // returns.
             c.rewarded.fill = false;
             c.secondary.initialised = false;
         },
         false, true, 50, true},
        {"no fill anywhere", true,
         [](engine::AdsConfig& c) {
             c.rewarded.fill = false;
             c.secondary.fill = false;
         },
         false, false, 50, true},
        {"show fails", true, [](engine::AdsConfig& c) { c.rewarded.showFails = true; }, false,
         false, 50, true},
        {"no ads manager", false, none, false, true, 50, true},
        {"offline start", true,
         [](engine::AdsConfig& c) { c.consent.status = engine::ConsentStatus::Required; }, false,
         true, 50, true, true},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoClaimRun run;  // a world of its own
        // A failed ASSERT leaves only Play, so the remaining rows still run, and the trace above
        // names the row that failed.
        run.Play(c);
    }
}

TEST_F(LevelRewardsTest, RateUsReturnsUntilRatedAndOpensTheListingOnce) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Complete());
    ASSERT_TRUE(Shown("DialogCanvas/RateUsPopup"));
    Click("DialogCanvas/RateUsPopup/NotNow");
    EXPECT_FALSE(Shown("DialogCanvas/RateUsPopup"));
    EXPECT_EQ(Stored("RateUsDone"), 0);
    ASSERT_TRUE(RunUntil([&] { return Shown(Path("ClaimBtn")); }, 2.0f));
    Click(Path("ClaimBtn"));
    ASSERT_NO_FATAL_FAILURE(Next());
    EXPECT_FALSE(Shown("DialogCanvas/RateUsPopup"));

    ASSERT_NO_FATAL_FAILURE(Complete());
    ASSERT_TRUE(Shown("DialogCanvas/RateUsPopup")) << "Not now stores nothing";
    Click("DialogCanvas/RateUsPopup/Rate");
    // Comparing the whole list also proves that "Not now" opened nothing earlier.
    EXPECT_EQ(world.platform().openedUrls(),
              (std::vector<std::string>{
                  "https://play.example.com/store/apps/details?id=com.reelcraft.game"}));
    EXPECT_EQ(Stored("RateUsDone"), 1);
    ASSERT_TRUE(RunUntil([&] { return Shown(Path("ClaimBtn")); }, 2.0f));
    Click(Path("ClaimBtn"));
    ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_NO_FATAL_FAILURE(Complete());
    EXPECT_FALSE(Shown("DialogCanvas/RateUsPopup"));
    // Still one address after a third completion: the stored flag keeps the prompt away.
    EXPECT_EQ(world.platform().openedUrls().size(), 1u);
}

}  // namespace

namespace {

constexpr const char* kSpinnerVideo = "Canvas/hud/GoldenSpinnerBtn/GoldenSpinnerVideo";

class SpinnerVideoTest : public LevelRewardsTest {
protected:
    float TimeScale() { return world.time().timeScale; }
    // Goes as far as the player's Yes and leaves the outcome to the caller. The time scale of 0
    // shows that the game is paused while the question is up.
    void AskForTheVideo() {
        ASSERT_TRUE(Shown(kSpinnerVideo));
        Click(kSpinnerVideo);
        EXPECT_FALSE(Shown(kSpinnerVideo));
        EXPECT_EQ(TimeScale(), 0.0f);
        ASSERT_TRUE(Shown("DialogCanvas/videoAdPopUp"));
        Click("DialogCanvas/videoAdPopUp/Yes");
    }
};

TEST_F(SpinnerVideoTest, AWatchedVideoLeavesTheSpinnerButtonForGood) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded Video Shown"));
    // The key is the button's name followed by its index in the script's list:
    // "GoldenSpinnerVideo" and 0.
    ASSERT_TRUE(RunUntil([&] { return Stored("GoldenSpinnerVideo0") == 1; }, 4.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded Video Successfull"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("DialogCanvas/videoAdPopUp"));
    Click("Canvas/hud/GoldenSpinnerBtn");
    ASSERT_NE(system->_bait, nullptr);
    EXPECT_EQ(system->_bait->_baitName, "Golden spinner");

    ASSERT_NO_FATAL_FAILURE(Complete());
    ASSERT_TRUE(RunUntil([&] { return Shown(Path("ClaimBtn")); }, 2.0f));
    Click(Path("ClaimBtn"));
    // The next level is a freshly loaded scene, so the button can stay hidden only through the
    // stored key.
    ASSERT_NO_FATAL_FAILURE(Next());
    EXPECT_FALSE(Shown(kSpinnerVideo)) << "watched once, gone for good";
    EXPECT_TRUE(Shown("Canvas/hud/GoldenSpinnerBtn"));
}

TEST_F(SpinnerVideoTest, OfflineOrWithoutAVideoTheOkGivesTheButtonBack) {
    config.rewarded.fill = false;
    config.secondary.initialised = false;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded Video Failed"));
    ASSERT_TRUE(Shown("DialogCanvas/RewardedVideoNotAvailablePopUp"));
    EXPECT_EQ(TimeScale(), 0.0f);
    Click("DialogCanvas/RewardedVideoNotAvailablePopUp/OK");
    EXPECT_TRUE(Shown(kSpinnerVideo));
    EXPECT_EQ(TimeScale(), 1.0f);

    // The connection is lost after the start here, unlike the offline row of the video claims,
    // where it is missing from the beginning.
    world.platform().internetReachability = engine::InternetReachability::NotReachable;
    ASSERT_NO_FATAL_FAILURE(AskForTheVideo());
    ASSERT_TRUE(Shown("DialogCanvas/NoInternetPopUp"));
    EXPECT_FALSE(Shown("DialogCanvas/videoAdPopUp"));
    Click("DialogCanvas/NoInternetPopUp/OK");
    EXPECT_TRUE(Shown(kSpinnerVideo));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Stored("GoldenSpinnerVideo0"), 0);

    // A binding naming a button the list does not have is ignored.
    std::string error;
    // The call itself succeeds, since the operation exists and takes the argument; it is the
    // script that ignores index 1. The checks below show that it neither paused the game nor
    // opened the question.
    ASSERT_TRUE(engine::CallOperation(*Find("RewardedVideos")->GetComponent<RewardedVideoScript>(),
                                      "VideoAdButtonPressed", nlohmann::json::array({1}), error))
        << error;
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("DialogCanvas/videoAdPopUp"));
    EXPECT_TRUE(Shown(kSpinnerVideo));
}

class SkipLevelTest : public LevelRewardsTest {
protected:
    void BreakTheLine() {
        ASSERT_NO_FATAL_FAILURE(Cast());
        ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
        // Holding the button without a break is what snaps the line; it is released afterwards so
        // that it does not carry over into the dialog.
        world.input().SetButton("Fire2", true);
        ASSERT_TRUE(RunUntil([&] { return rod->_lineStatus._isLineBroken; }, 20.0f));
        world.input().SetButton("Fire2", false);
        ASSERT_TRUE(RunUntil([&] { return DialogShown(3); }, 8.0f));
        // The dialog comes with the interstitial, up from the next frame; the player sees it out.
        world.Step(kDt);
        // Without this check the wait below would pass at once if no ad had come up.
        ASSERT_TRUE(ads.fullScreenAdShowing());
        ASSERT_TRUE(RunUntil([&] { return !ads.fullScreenAdShowing(); }, 3.0f));
    }
};

TEST_F(SkipLevelTest, AWatchedVideoSkipsTheFailedLevel) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(BreakTheLine());
    Click("DialogCanvas/Dialogs/LevelFailed/WatchVideoBtn");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    Click("DialogCanvas/PermissionForAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Shown("DialogCanvas/youAreRewarded"); }, 4.0f));
    EXPECT_EQ(Stored("Level_Number"), 2);
    // The last number counts from 0, so "levels_1_1" is the second level of mode 1, now unlocked.
    EXPECT_EQ(Stored("levels_1_1"), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(Shown("DialogCanvas/Dialogs/LevelFailed/WatchVideoBtn"));
    Click("DialogCanvas/youAreRewarded/OK");
    EXPECT_FALSE(Shown("DialogCanvas/youAreRewarded"));
}

TEST_F(SkipLevelTest, ASkippedVideoAsksToCheckTheInternet) {
    config.rewarded.fill = false;
    config.secondary.rewardedOutcome = engine::RewardedOutcome::Skipped;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(BreakTheLine());
    Click("DialogCanvas/Dialogs/LevelFailed/WatchVideoBtn");
    Click("DialogCanvas/PermissionForAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Shown("DialogCanvas/CheckInternet"); }, 4.0f));
    // The game stays paused until the message is answered, and the failed level remains the
    // current one.
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(Stored("Level_Number"), 1);
    Click("DialogCanvas/CheckInternet/OK");
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

// The video buttons' keys (name + index) must never land on a progress key.
TEST(RewardedVideoContent, NoVideoButtonKeyIsAProgressKey) {
    // No fixture prepares this test, so the component types are registered here before the scene
    // that uses them loads.
    app::EnsureTypesRegistered();
    engine::CapturingLog log;
    engine::World world;
    ASSERT_TRUE(world.LoadSceneNow("08_GamePlay"));
    std::vector<RewardedVideoScript*> scripts;
    world.FindObjectsOfType(scripts);
    // With no scripts found the loops below would check nothing and still pass.
    ASSERT_FALSE(scripts.empty());
    // Kept by hand: a new progress key is covered only once it is added here.
    const std::vector<std::string_view> reserved = {
        ProgressKeys::kFirstTime,     ProgressKeys::kMusic,         ProgressKeys::kSound,
        ProgressKeys::kVibration,     ProgressKeys::kGSound,        ProgressKeys::kGMusic,
        ProgressKeys::kPrivacy,       ProgressKeys::kConsent,       ProgressKeys::kRateUsDone,
        ProgressKeys::kFirstPlay,     ProgressKeys::kLevelNumber,   ProgressKeys::kSceneNumber,
        ProgressKeys::kEnvironment,   ProgressKeys::kCash,          ProgressKeys::kEquipedItem,
        ProgressKeys::kEquipeItem,    ProgressKeys::kCurrentItem,   ProgressKeys::kEquipedItemhorse,
        ProgressKeys::kMainHorseSkin, ProgressKeys::kHeadHairHorse, ProgressKeys::kSaddleHorse,
        ProgressKeys::kTailHairHorse, ProgressKeys::kDemo,          ProgressKeys::kTutorial,
        ProgressKeys::kCarTutorial,   ProgressKeys::kRoboTutorial};
    for (const RewardedVideoScript* script : scripts) {
        for (size_t i = 0; i < script->videoAdButton.size(); ++i) {
            const engine::Object* button = script->videoAdButton[i].Get();
            ASSERT_NE(button, nullptr);
            const std::string key =
                ProgressKeys::RewardedButtonKey(button->name(), static_cast<int>(i));
            for (std::string_view taken : reserved) EXPECT_NE(key, taken);
            // Nor a composed one: levels_, BuyItem_ or a bare item index.
            EXPECT_NE(key.rfind("levels_", 0), 0u) << key;
            EXPECT_NE(key.rfind("BuyItem_", 0), 0u) << key;
            // A button named "1" at index 0 would give "10", which reads as an item index.
            EXPECT_FALSE(std::all_of(key.begin(), key.end(), ::isdigit)) << key;
        }
    }
}

}  // namespace

namespace {

// The last "settings" dump of a docs/examples scenario.
nlohmann::json LastSettings(const char* file) {
    app::EnsureTypesRegistered();
    app::ScenarioEnvironment environment;
    environment.contentDir = REELCRAFT_CONTENT_DIR;
    environment.hooks = app::EngineScenarioHooks();
    std::ostringstream out, err;
    const std::filesystem::path example =
        std::filesystem::path(REELCRAFT_CONTENT_DIR).parent_path() / "docs/examples" / file;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(app::RunScenarioFile(example, environment, out, err), 0) << err.str();
    nlohmann::json settings;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json dump = nlohmann::json::parse(line);
        // Each later settings dump replaces the earlier one, so the last remains. Without any dump
        // the result is a JSON null.
        if (dump["what"] == "settings") settings = dump["value"];
    }
    return settings;
}

TEST(LevelRewardScenarios, AWatchedVideoPaysOneHundredAndASkippedOneFifty) {
    // The -1 stands in for a missing "Cash" key, so that it cannot pass for a real amount.
    EXPECT_EQ(LastSettings("level-reward.json").value("Cash", -1), 100);
    EXPECT_EQ(LastSettings("level-reward-skipped.json").value("Cash", -1), 50);
}

}  // namespace
