// The first launch on a fresh store, by taps only: the demo, its Next and Watch again, the ads
// manager's start once the demo is done, the splash cut short by the menu load, the privacy
// notice across runs and the first scene's choice by the stored "Demo".
#include <string>

#include "ads/mob_ads_network.h"
#include "engine/ui/text.h"
#include "flow/splash.h"
#include "tests/menu_test_rig.h"

namespace {

using menu_testing::kDt;

constexpr const char* kHud = "Demo/DemoCanvas/Hud";
constexpr const char* kTapBtn = "Demo/DemoCanvas/Hud/TapBtn";
constexpr const char* kPopup = "Demo/DemoCanvas/DemoConmpletePop";
constexpr const char* kNotice = "Canvas/PrivacyNotice";

class FirstLaunchTest : public menu_testing::MenuTest {
protected:
    // From the load of the first scene to the demo's popup, checking each step's timing.
    void PlayTheDemo() {
        ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
        Step();  // the scene's first frame: a fresh store chooses the demo
        EXPECT_EQ(MobAdsNetwork::instance.Get(), nullptr) << "no ads manager during the demo";
        Step();  // the demo's first frame
        ASSERT_TRUE(Shown(kHud));
        EXPECT_FALSE(Shown(kTapBtn));
        // Waits started in the demo's first frame end in the first frame at which their time
        // has passed: 2 s and 3 s are frames 120 and 180 after it.
        EXPECT_EQ(RunUntil([&] { return Plays("Demo") > 0; }, 3), 120) << "the demo sound";
        EXPECT_EQ(RunUntil([&] { return Shown(kTapBtn); }, 3), 60) << "the tap button at 3 s";
        ASSERT_NO_FATAL_FAILURE(Click(kTapBtn));
        EXPECT_EQ(RunUntil([&] { return Shown(kPopup); }, 2), 60) << "the popup 1 s after the tap";
        EXPECT_FALSE(Shown(kHud));
        EXPECT_EQ(world->time().timeScale, 0.0f);
        RunSeconds(2);
        EXPECT_TRUE(Shown(kPopup)) << "time stands still until Next or Watch again";
        EXPECT_EQ(MobAdsNetwork::instance.Get(), nullptr);
    }
};

TEST_F(FirstLaunchTest, TheDemoThenNextStartsTheAdsManagerWhichLoadsTheMenuOnce) {
    ASSERT_NO_FATAL_FAILURE(PlayTheDemo());
    const int firstScene = world->activeScene().serial;
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPopup) + "/NextBtn"));
    EXPECT_EQ(Stored("Demo"), 1);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    Step();
    EXPECT_EQ(world->activeScene().serial, firstScene + 1) << "the first scene reloads";
    EXPECT_EQ(Scene(), "01_Splash");
    Step();  // the reloaded scene's first frame chooses the full game
    ASSERT_NE(MobAdsNetwork::instance.Get(), nullptr);
    EXPECT_FALSE(Shown("Demo"));

    // The manager starts in the next frame and loads the menu 1.5 s (90 frames) later. The
    // splash types until then, one letter every 0.1 s from 0.2 s.
    std::string typed;
    const int frames = RunUntil(
        [&] {
            if (const engine::Object* o = Find("Canvas/LoadingText"))
                typed = o->GetComponent<engine::Text>()->text();
            return Scene() == "02_MainMenu";
        },
        3);
    EXPECT_EQ(frames, 91);
    EXPECT_EQ(typed, std::string(Splash::kMessage).substr(0, typed.size()));
    EXPECT_GE(typed.size(), 12u);
    EXPECT_LT(typed.size(), 31u) << "the menu load cuts the typing short";
    EXPECT_EQ(Find("Splash"), nullptr) << "the splash went with its scene";

    Step();  // the menu's first frame
    EXPECT_TRUE(Shown(kNotice)) << Problems();
    EXPECT_EQ(Stored("Consent"), 1) << "written as the notice shows";
    const int menu = world->activeScene().serial;
    RunSeconds(3);
    EXPECT_EQ(world->activeScene().serial, menu) << "the menu loads once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading the app open ad."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "App open ad loaded with response : simulated primary network, appOpen"));
    EXPECT_EQ(Problems(), "");
}

TEST_F(FirstLaunchTest, WatchAgainPlaysTheDemoAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayTheDemo());
    ASSERT_NO_FATAL_FAILURE(Click(std::string(kPopup) + "/RetryBtn"));
    EXPECT_EQ(Stored("Demo"), 0);
    ASSERT_NO_FATAL_FAILURE(PlayTheDemo());
    RunSeconds(3);
    EXPECT_EQ(Scene(), "01_Splash");
}

TEST_F(FirstLaunchTest, TheStoredDemoChoosesTheGameTheDemoOrNeither) {
    struct Case {
        int demo;
        bool ads;
        bool demoShown;
    };
    // Only 0 and 1 choose: a hand-edited 2 leaves the first scene with neither.
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.demo);
        NewRun();
        store().SetInt("Demo", c.demo);
        ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
        Step(2);
        EXPECT_EQ(MobAdsNetwork::instance.Get() != nullptr, c.ads);
        EXPECT_EQ(Shown(kHud), c.demoShown);
        RunSeconds(2);
        EXPECT_EQ(Scene(), c.ads ? "02_MainMenu" : "01_Splash");
    }
}

TEST_F(FirstLaunchTest, TheNoticeShowsOnceAndAgainAfterAFailedConsentGathering) {
    struct Run {
        std::string consentError;
        bool noticeShown;
        int consentStored;
    };
    // Run 1 shows it; run 2 does not; run 3's gathering fails, which stores 0, so the notice
    // shows on arrival at the menu (and stores 1 again); run 4 does not show it.
    store().SetInt("Demo", 1);
    for (const Run& run : {Run{"", true, 1}, Run{"", false, 1},
                           Run{"The consent service broke.", true, 1}, Run{"", false, 1}}) {
        SCOPED_TRACE(run.consentError);
        NewRun();
        config.consent.consentError = run.consentError;
        ApplyAds();
        ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
        ASSERT_GT(FramesToScene("02_MainMenu", 3), 0);
        if (!run.consentError.empty()) {
            EXPECT_EQ(Stored("Consent"), 0);
        }
        Step();
        EXPECT_EQ(Shown(kNotice), run.noticeShown);
        EXPECT_EQ(Stored("Consent"), run.consentStored);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to gather consent with error: The consent service broke."));
}

}  // namespace
