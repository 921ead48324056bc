// The menu screens one by one, driven by keys and clicks: the main menu's first run, the mode
// selection's back key, the level selection's locks and targets, the loading screens online and
// offline, the surviving ambience player, the one-time panels and badges, and app-open ads.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/app_open_ad_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_lookup.h"
#include "flow/dont_destroy.h"
#include "tests/menu_test_rig.h"

namespace {

using engine::AdFormat;

class MenuScreensTest : public menu_testing::MenuTest {
protected:
    void Open(std::string_view scene) {
        ASSERT_NO_FATAL_FAILURE(Load(scene));
        Step();
    }
    std::string LevelButton(int mode, int level) const {
        return "Canvas/Mode" + std::to_string(mode) + "Levels/Level" + std::to_string(level);
    }
    bool Usable(const std::string& path) { return At<engine::Button>(path)->IsInteractable(); }
};

TEST_F(MenuScreensTest, TheMenusFirstRunWritesItsDefaultsOnceAndKeepsTheScreenAwake) {
    ASSERT_NO_FATAL_FAILURE(Open("02_MainMenu"));
    for (const char* key : {"Music", "Sound", "Vibration", "FirstTime", "Level_Number", "Privacy"})
        EXPECT_EQ(Stored(key), 1) << key;
    EXPECT_EQ(world->platform().sleepTimeout, engine::Platform::kNeverSleep);
    EXPECT_EQ(world->analytics().initializeCount(), 1);
    // A later start changes none of them, even a switch the player turned off.
    store().SetInt("Music", 0);
    NewRun();
    ASSERT_NO_FATAL_FAILURE(Open("02_MainMenu"));
    EXPECT_EQ(Stored("Music"), 0);
}

TEST_F(MenuScreensTest, TheModeSelectionsBackKeyTappedOrHeld) {
    // Tapped (down for one frame) or Back: one scene change, to the rod store.
    for (const bool viaButton : {false, true}) {
        SCOPED_TRACE(viaButton ? "Back" : "back key");
        NewRun(true);
        ASSERT_NO_FATAL_FAILURE(Open("ModeSelection"));
        const int serial = world->activeScene().serial;
        if (viaButton) {
            ASSERT_NO_FATAL_FAILURE(Click("Canvas/BackBtn"));
        } else {
            world->input().TapKey(engine::KeyCode::Escape);
        }
        ASSERT_GT(FramesToScene("03_RodSelection", 1), 0);
        RunSeconds(1);
        EXPECT_EQ(world->activeScene().serial, serial + 1);
    }
    // Held: it asks every frame, and the rod store obeys a held key too, on to the menu.
    NewRun(true);
    ASSERT_NO_FATAL_FAILURE(Open("ModeSelection"));
    world->input().SetKey(engine::KeyCode::Escape, true);
    ASSERT_GT(FramesToScene("03_RodSelection", 1), 0);
    EXPECT_GT(FramesToScene("02_MainMenu", 1), 0);
}

TEST_F(MenuScreensTest, LevelButtonsFollowTheUnlockKeysOfTheStoredMode) {
    // After level 1 of mode 1: levels 1 and 2; keys of mode 2 open nothing in mode 1.
    store().SetInt("SceneNumber", 1);
    store().SetInt("levels_1_1", 1);
    store().SetInt("levels_2_2", 1);
    ASSERT_NO_FATAL_FAILURE(Open("LevelSelection"));
    EXPECT_TRUE(Shown("Canvas/Mode1Levels"));
    EXPECT_FALSE(Shown("Canvas/Mode2Levels"));
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Usable(LevelButton(1, level)), level <= 2);
        EXPECT_EQ(Shown(LevelButton(1, level) + "/Lock"), level > 2);
    }
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/BackBtn"));
    EXPECT_EQ(FramesToScene("TackleShop", 1), 1);
}

TEST_F(MenuScreensTest, EachModeLoadsItsOwnLevelScene) {
    struct Case {
        int mode;
        const char* scene;
    };
    for (const Case c : {Case{2, "09_StoryMode"}, Case{3, "10_EquestrainMode"}}) {
        SCOPED_TRACE(c.mode);
        NewRun(true);
        store().SetInt("SceneNumber", c.mode);
        ASSERT_NO_FATAL_FAILURE(Open("LevelSelection"));
        EXPECT_TRUE(Shown("Canvas/Mode" + std::to_string(c.mode) + "Levels"));
        EXPECT_EQ(Stored("levels_" + std::to_string(c.mode) + "_0"), 1);
        ASSERT_NO_FATAL_FAILURE(Click(LevelButton(c.mode, 1)));
        // 3 + 1 s later the mode's scene loads; one not built yet (or refused) is named in the
        // error line and the screen stays.
        RunSeconds(4.1f);
        const std::string file = "scenes/" + std::string(c.scene) + ".json: ";
        bool refused = false;
        for (const engine::LogLine& line : log.lines())
            refused =
                refused || (line.level == engine::LogLevel::Error && line.text.rfind(file, 0) == 0);
        EXPECT_TRUE(Scene() == c.scene || (refused && Scene() == "LevelSelection")) << Problems();
    }
}

TEST_F(MenuScreensTest, TheMapSelectionsWolfHowlsWithoutASound) {
    ASSERT_NO_FATAL_FAILURE(Open("EnvSelection"));
    // Its idle state (6 s) gives way to the howl; this screen plays no wolf sound.
    RunSeconds(10);
    EXPECT_EQ(Plays("SoundsManager/WolfHowl"), 0u);
    EXPECT_EQ(Problems(), "");
}

TEST_F(MenuScreensTest, LoadingScreensShowTheOnlinePictureOnlyOnline) {
    const auto title = [&] { return At<engine::Image>("LoadingCanvas/Loading/LoadingTitile"); };
    struct Case {
        engine::InternetReachability reachability;
        const char* picture;
        engine::Vector2 size;
    };
    // Online the picture's native size (480 x 110); offline the scene's title as laid out.
    for (const Case c : {Case{engine::InternetReachability::NotReachable, "Loading", {360, 80}},
                         Case{engine::InternetReachability::ViaCarrierDataNetwork,
                              "Loading - advertisement",
                              {480, 110}},
                         Case{engine::InternetReachability::ViaLocalAreaNetwork,
                              "Loading - advertisement",
                              {480, 110}}}) {
        for (const char* scene : {"02_MainMenu", "ModeSelection"}) {
            SCOPED_TRACE(std::string(scene) + " " + c.picture);
            NewRun(true);
            world->platform().internetReachability = c.reachability;
            store().SetInt("Consent", 1);
            ASSERT_NO_FATAL_FAILURE(Open(scene));
            if (std::string(scene) == "ModeSelection") {
                ASSERT_NO_FATAL_FAILURE(Click("Canvas/Modes/FishingMode"));
                ASSERT_NO_FATAL_FAILURE(Click("Canvas/PlayBtn"));
            } else {
                ASSERT_NO_FATAL_FAILURE(Click("Canvas/MenuButtons/PlayBtn"));
            }
            ASSERT_TRUE(Shown("LoadingCanvas/Loading"));
            const engine::Image* image = title();
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->name, c.picture);
            const engine::Vector2 size = engine::FindRectTransform(image->object())->sizeDelta;
            EXPECT_EQ(size.x, c.size.x);
            EXPECT_EQ(size.y, c.size.y);
        }
    }
}

TEST_F(MenuScreensTest, TheAmbiencePlayerSurvivesAloneAndFollowsTheMusicSwitch) {
    store().SetInt("Demo", 1);
    store().SetInt("FirstTime", 1);  // a later run with the music switched off
    store().SetInt("Music", 0);
    ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
    Step();
    DontDestroy* first = DontDestroy::instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_GT(FramesToScene("02_MainMenu", 3), 0);
    Step();
    // The menu's copy has destroyed itself; the first keeps playing the menu clip, silent.
    std::vector<DontDestroy*> players;
    world->FindObjectsOfType(players);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players.front(), first);
    engine::AudioSource* source = first->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, first->MainMenuClip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume, 0.0f);
    // Switched on, any scene load restores volume 1 and plays.
    store().SetInt("Music", 1);
    world->LoadScene("ModeSelection");
    Step();
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, first->MainMenuClip) << "another scene keeps the clip";
}

TEST_F(MenuScreensTest, OneTimePanelsAndBadges) {
    // The robot panel: shown on the first visit, stored and hidden at 10 s (600 frames).
    ASSERT_NO_FATAL_FAILURE(Open("LevelSelection"));
    ASSERT_TRUE(Shown("Canvas/RobotTutorialPanel"));
    EXPECT_EQ(RunUntil([&] { return Stored("RoboTutorial") == 1; }, 11), 600);
    EXPECT_FALSE(Shown("Canvas/RobotTutorialPanel"));
    NewRun();
    ASSERT_NO_FATAL_FAILURE(Open("LevelSelection"));
    EXPECT_FALSE(Shown("Canvas/RobotTutorialPanel"));

    // Left before its 10 s: shown again next time.
    NewRun(true);
    ASSERT_NO_FATAL_FAILURE(Open("LevelSelection"));
    RunSeconds(5);
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/BackBtn"));
    ASSERT_GT(FramesToScene("TackleShop", 1), 0);
    EXPECT_EQ(Stored("RoboTutorial"), 0);
    world->LoadScene("LevelSelection");
    ASSERT_GT(FramesToScene("LevelSelection", 1), 0);
    Step();
    EXPECT_TRUE(Shown("Canvas/RobotTutorialPanel"));

    // The horse's panel works the same under its own key.
    ASSERT_NO_FATAL_FAILURE(Open("04_Horse Selection"));
    EXPECT_TRUE(Shown("Canvas/CarTutorialPanel"));
    RunSeconds(10.1f);
    EXPECT_EQ(Stored("CarTutorial"), 1);
    EXPECT_FALSE(Shown("Canvas/CarTutorialPanel"));

    // The map button's badge B stores 1 under B and is hidden on every later visit.
    NewRun(true);
    store().SetInt("Consent", 1);
    const char* badge = "Canvas/MenuButtons/SelectMapBtn/NewMapBadge";
    ASSERT_NO_FATAL_FAILURE(Open("02_MainMenu"));
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(Stored("NewMapBadge"), 1);
    for (int visit = 2; visit <= 3; ++visit) {
        NewRun();
        ASSERT_NO_FATAL_FAILURE(Open("02_MainMenu"));
        EXPECT_FALSE(Shown(badge)) << visit;
    }
}

// Every key of the stored settings; a badge named like one would overwrite it.
bool IsProgressKey(const std::string& name) {
    static const std::set<std::string> keys = {"FirstTime",     "Music",         "Sound",
                                               "Vibration",     "G_Sound",       "G_Music",
                                               "Privacy",       "Consent",       "RateUsDone",
                                               "FirstPlay",     "Level_Number",  "SceneNumber",
                                               "Environment",   "Cash",          "EquipedItem",
                                               "EquipeItem",    "CurrentItem",   "EquipedItemhorse",
                                               "MainHorseSkin", "HeadHairHorse", "SaddleHorse",
                                               "TailHairHorse", "Demo",          "Tutorial",
                                               "CarTutorial",   "RoboTutorial"};
    if (keys.count(name)) return true;
    if (name.rfind("levels_", 0) == 0 || name.rfind("BuyItem_", 0) == 0) return true;
    // Item indices alone, and rewarded-video buttons (a name followed by an index).
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

TEST(MenuContent, NoBadgeIsNamedLikeAStoredKey) {
    int badges = 0;
    const std::filesystem::path content = REELCRAFT_CONTENT_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("objects")) continue;
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                if (c.value("type", "") != "DemoBtn") continue;
                ++badges;
                const std::string name = o.value("name", o.value("id", ""));
                EXPECT_FALSE(IsProgressKey(name)) << entry.path() << ": badge " << name;
            }
            for (const auto& child : o.value("children", nlohmann::json::array())) visit(child);
        };
        for (const auto& o : doc["objects"]) visit(o);
    }
    EXPECT_GT(badges, 0);
}

TEST_F(MenuScreensTest, AppOpenAdsLoadShowOnlyWhenAskedAndReloadAfterClosing) {
    store().SetInt("Consent", 1);
    ASSERT_NO_FATAL_FAILURE(Load("02_MainMenu"));
    Step();  // the controller starts the network: it answers in the next frame
    auto* controller = At<AppOpenAdController>("AppOpenAdController");
    ASSERT_NE(controller, nullptr);
    controller->ShowAppOpenAd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "App open ad is not ready yet."));
    ASSERT_GT(RunUntil([&] { return controller->IsAdAvailable(); }, 1), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Loading the app open ad."), 1);
    RunSeconds(2);
    EXPECT_FALSE(ads().fullScreenAdShowing()) << "never shown unasked";

    controller->ShowAppOpenAd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Showing app open ad."));
    Step(2);
    ASSERT_TRUE(ads().fullScreenAdShowing());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "App open ad full screen content opened."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "App open ad recorded an impression."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "App open ad paid 1500 USD."));
    ads().CloseFullScreenAd();
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "App open ad full screen content closed."));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Loading the app open ad."), 2);
    EXPECT_TRUE(RunUntil([&] { return controller->IsAdAvailable(); }, 1) >= 0);
}

}  // namespace
