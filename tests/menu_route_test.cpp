// From the main menu into a level by taps alone: mode, horse, tips, tackle shop and level
// selection, with the loading screens' timing and banners; the map selection, the rod store,
// the exit panel, privacy and rating.
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/animation/clip_animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "flow/main_menu_controller.h"
#include "store/wolf_selection.h"
#include "tests/menu_test_rig.h"

namespace {

using engine::AdFormat;

constexpr const char* kMenuButtons = "Canvas/MenuButtons";
constexpr const char* kButtonSound = "SoundsManager/ButtonSound";

class MenuRouteTest : public menu_testing::MenuTest {
protected:
    // The game's start past the demo, to the menu with its notice closed.
    void BootToMenu() {
        store().SetInt("Demo", 1);
        ASSERT_NO_FATAL_FAILURE(Load("01_Splash"));
        ASSERT_GT(FramesToScene("02_MainMenu", 3), 0);
        Step();
        if (Shown("Canvas/PrivacyNotice")) {
            ASSERT_NO_FATAL_FAILURE(Click("Canvas/PrivacyNotice/IAgreeBtn"));
        }
    }
    std::string MenuButton(const char* name) const {
        return std::string(kMenuButtons) + "/" + name;
    }
    // A tap at the middle of the object, wherever it is drawn.
    bool TapOn(std::string_view path) {
        const engine::Object* o = Find(path);
        if (!o) return false;
        const engine::Rect r = engine::FindRectTransform(*o)->screenRect();
        return engine::ui::PressScreen(*world,
                                       {r.xMin() + 0.5f * r.width, r.yMin() + 0.5f * r.height});
    }
    int LinesWith(std::string_view text) const { return log.Count(engine::LogLevel::Info, text); }
    int ShownHighlights(const std::vector<std::string>& buttons) const {
        int shown = 0;
        for (const std::string& b : buttons) shown += Shown(b + "/Highlight");
        return shown;
    }
};

TEST_F(MenuRouteTest, FromTheMenuIntoTheFirstLevelByTaps) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const uint64_t ambienceClicks = Plays("DontDestroy/PlayBtnSound");
    const uint64_t playClicks = Plays("SoundsManager/PlayButtonSound");

    // Play: the loading panel at once with the banner; the mode selection 2 + 2 s later.
    ASSERT_NO_FATAL_FAILURE(Click(MenuButton("PlayBtn")));
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    EXPECT_EQ(Sent("MainMenu PlayButtonClicked"), 1);
    EXPECT_EQ(Plays("DontDestroy/PlayBtnSound"), ambienceClicks + 1);
    EXPECT_EQ(Plays("SoundsManager/PlayButtonSound"), playClicks + 1);
    Step();
    EXPECT_TRUE(BannerVisible(AdFormat::Banner));
    // The first wait ends in the 120th frame after the tap, the second 120 frames later, and
    // the load applies at the end of that frame: 240 frames, one of them stepped above.
    EXPECT_EQ(FramesToScene("ModeSelection", 5), 239);

    // Mode 1: stored, one highlight, Play usable.
    const std::vector<std::string> modes = {"Canvas/Modes/FishingMode", "Canvas/Modes/StoryMode",
                                            "Canvas/Modes/RidingMode"};
    EXPECT_FALSE(At<engine::Button>("Canvas/PlayBtn")->IsInteractable());
    ASSERT_NO_FATAL_FAILURE(Click(modes[1]));
    ASSERT_NO_FATAL_FAILURE(Click(modes[0]));
    EXPECT_EQ(Stored("SceneNumber"), 1);
    EXPECT_EQ(ShownHighlights(modes), 1);
    EXPECT_TRUE(Shown(modes[0] + "/Highlight"));
    EXPECT_TRUE(At<engine::Button>("Canvas/PlayBtn")->IsInteractable());

    // Play: the medium rectangle over a hidden banner after 1 s, the horse 3 s later.
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/PlayBtn"));
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    RunSeconds(1.1f);
    EXPECT_TRUE(BannerVisible(AdFormat::MediumRectangle));
    EXPECT_FALSE(BannerVisible(AdFormat::Banner));
    ASSERT_GT(FramesToScene("04_Horse Selection", 4), 0);
    Step();
    EXPECT_TRUE(BannerVisible(AdFormat::Banner));
    EXPECT_FALSE(BannerVisible(AdFormat::MediumRectangle));

    // The horse's Next leads to the tips.
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/NextScene"));
    ASSERT_EQ(FramesToScene("HowToPlay", 1), 1);
    Step();
    const std::vector<std::string> tips = {"Canvas/Tips/Tip1", "Canvas/Tips/Tip2",
                                           "Canvas/Tips/Tip3"};
    EXPECT_TRUE(Shown(tips[0]));
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(TapOn("Canvas/NextTip")) << "the on-screen Next";
        Step(2);
        const int tip = std::min(press, 2);  // the third tip stays once reached
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(tips[i]), i == tip) << i;
        EXPECT_EQ(LinesWith("Current Dialogue Has Been Completed"), press >= 3 ? 1 : 0);
    }

    // Let's go: the tackle shop, then its Proceed to the level selection.
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/LetsGoBtn"));
    EXPECT_EQ(Stored("Tutorial"), 1);
    ASSERT_EQ(FramesToScene("TackleShop", 1), 1);
    Step();
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/Proceed"));
    ASSERT_EQ(FramesToScene("LevelSelection", 1), 1);
    Step();
    EXPECT_EQ(Stored("levels_1_0"), 1);
    EXPECT_EQ(LinesWith("levels_____levels_1_0"), 1);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const std::string button = "Canvas/Mode1Levels/Level" + std::to_string(level);
        EXPECT_EQ(At<engine::Button>(button)->IsInteractable(), level == 1);
        EXPECT_EQ(Shown(button + "/Lock"), level != 1);
        if (level > 1) {
            EXPECT_EQ(LinesWith("levels__False___levels_1_" + std::to_string(level - 1)), 1);
        }
    }

    // Level 1: stored, highlighted alone, Next usable and pulsing; the level 1 + 3 s later.
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/Mode1Levels/Level1"));
    EXPECT_EQ(Stored("Level_Number"), 1);
    int highlights = 0;
    for (int level = 1; level <= 10; ++level)
        highlights += Shown("Canvas/Mode1Levels/Level" + std::to_string(level) + "/Highlight");
    EXPECT_EQ(highlights, 1);
    EXPECT_TRUE(Shown("Canvas/Mode1Levels/Level1/Highlight"));
    EXPECT_TRUE(At<engine::Button>("Canvas/NextBtn")->IsInteractable());
    EXPECT_TRUE(At<engine::ClipAnimation>("Canvas/NextBtn")->enabled());
    EXPECT_TRUE(Shown("LoadingCanvas/Loading"));
    RunSeconds(2);
    EXPECT_TRUE(BannerVisible(AdFormat::MediumRectangle));
    EXPECT_FALSE(BannerVisible(AdFormat::Banner));
    ASSERT_GT(FramesToScene("08_GamePlay", 2.5f), 0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(MenuRouteTest, ADoubleTapOnPlayChangesTheSceneOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const int menu = world->activeScene().serial;
    // Both taps between the same two frames, then one more a frame later.
    TapOn(MenuButton("PlayBtn"));
    TapOn(MenuButton("PlayBtn"));
    Step();
    TapOn(MenuButton("PlayBtn"));
    ASSERT_GT(FramesToScene("ModeSelection", 5), 0);
    RunSeconds(3);
    EXPECT_EQ(Scene(), "ModeSelection");
    EXPECT_EQ(world->activeScene().serial, menu + 1);
    EXPECT_EQ(LinesWith("Start Function   ModeSelection"), 1);
}

TEST_F(MenuRouteTest, TheMapSelectionStoresTheMapAndLeadsOnOrBack) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(Click(MenuButton("SelectMapBtn")));
    EXPECT_EQ(Sent("MainMenu Map Selection Scene"), 1);
    EXPECT_EQ(FramesToScene("EnvSelection", 8), 420) << "2 + 5 s after the tap";
    Step();
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/Maps/WinterBtn"));
    EXPECT_EQ(Stored("Environment"), 2);
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/PlayBtn"));
    EXPECT_EQ(Sent("Map Selected2"), 1);
    EXPECT_EQ(FramesToScene("ModeSelection", 6), 300) << "2 + 3 s after the tap";

    // The level shows the chosen map.
    ASSERT_NO_FATAL_FAILURE(Load("08_GamePlay"));
    Step();
    EXPECT_TRUE(Shown("Environment/Map_Winter"));
    EXPECT_FALSE(Shown("Environment/Map_Lakeside"));

    // Without a map ever chosen the event names map 0; Back returns to the menu.
    NewRun(true);
    ASSERT_NO_FATAL_FAILURE(Load("EnvSelection"));
    Step();
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/PlayBtn"));
    EXPECT_EQ(Sent("Map Selected0"), 1);
    NewRun();
    ASSERT_NO_FATAL_FAILURE(Load("EnvSelection"));
    Step();
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/BackBtn"));
    EXPECT_GT(FramesToScene("02_MainMenu", 6), 0);
}

TEST_F(MenuRouteTest, RodUpgradeOpensTheRodStoreWhoseOverlayRunsOncePerVisit) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_FALSE(WolfSelection::AdForReturnBtn(*world)) << "the menu cleared it";
        ASSERT_NO_FATAL_FAILURE(Click(MenuButton("RodUpgradeBtn")));
        EXPECT_EQ(Sent("MainMenu Rod Upgrade Scene"), visit);
        EXPECT_EQ(FramesToScene("03_RodSelection", 8), 420) << "2 + 5 s after the tap";
        Step();
        EXPECT_TRUE(WolfSelection::AdForReturnBtn(*world)) << "the overlay ran on this visit";
        world->LoadScene("02_MainMenu");
        ASSERT_EQ(FramesToScene("02_MainMenu", 1), 1);
        Step();
    }
}

TEST_F(MenuRouteTest, TheExitPanelOpensOnceAndItsButtonsCloseOrQuit) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    RunSeconds(0.5f);  // the banners have loaded
    auto* menu = MainMenuController::instance.Get();
    ASSERT_NE(menu, nullptr);
    const uint64_t clicks = Plays(kButtonSound);
    ASSERT_NO_FATAL_FAILURE(Click(MenuButton("ExitBtn")));
    // The control is hidden under the panel now; a second press (a back key, a scripted call)
    // only clicks.
    menu->OnExit();
    EXPECT_EQ(Plays(kButtonSound), clicks + 2);
    EXPECT_TRUE(Shown("Canvas/ExitPanel"));
    EXPECT_FALSE(Shown(kMenuButtons));
    Step();
    EXPECT_TRUE(BannerVisible(AdFormat::MediumRectangle));
    EXPECT_FALSE(BannerVisible(AdFormat::Banner));

    ASSERT_NO_FATAL_FAILURE(Click("Canvas/ExitPanel/NoBtn"));
    Step();
    EXPECT_FALSE(Shown("Canvas/ExitPanel"));
    EXPECT_TRUE(Shown(kMenuButtons));
    EXPECT_FALSE(BannerVisible(AdFormat::MediumRectangle));
    EXPECT_TRUE(BannerVisible(AdFormat::Banner));
    EXPECT_FALSE(world->platform().quitRequested());

    ASSERT_NO_FATAL_FAILURE(Click(MenuButton("ExitBtn")));
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/ExitPanel/YesBtn"));
    EXPECT_TRUE(world->platform().quitRequested());
}

}  // namespace
