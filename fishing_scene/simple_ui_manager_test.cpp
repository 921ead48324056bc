// The fishing HUD: the line-load bar with its load and overload colours, the cast bar, the loot
// line, the Tab menu, and a controller that had no rod when the HUD was created.
#include "fishing_scene/simple_ui_manager.h"

#include "fishing/loot_data/fishing_loot_data.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/fishing_scene_test_rig.h"

namespace fishing_scene_testing {
namespace {

using Reelcraft::Fishing::LootData::FishingLootData;
using Reelcraft::Fishing::LootData::LootTier;
using Reelcraft::Fishing::Rod::FishingRod;

// A byte channel as the bars' gradients produce it.
constexpr float Byte(int value) {
    return static_cast<float>(value) / 255.0f;
}

// Wires a HUD to the rig's controller and a bare rod. Tests write the line status and loot fields
// directly, step a frame and read the resulting scales, colours and visibility, so no real fight
// is needed.
class HudTest : public FishingSceneRig {
protected:
    FishingRod* rod = nullptr;
    SimpleUIManager* hud = nullptr;
    engine::Object* loadUi = nullptr;
    engine::Object* loadBar = nullptr;
    engine::Image* loadImage = nullptr;
    engine::Object* castUi = nullptr;
    engine::Object* castBar = nullptr;
    engine::Image* castImage = nullptr;
    engine::Text* lootText = nullptr;
    engine::Object* menu = nullptr;
    // Shared, so that a test can hand it to the controller through Hook and the fixture still
    // holds it.
    std::shared_ptr<FishingLootData> pike = std::make_shared<FishingLootData>();

    HudTest() {
        {
            engine::CapturingLog quiet;  // a rod without a line attachment says so
            rod = world.CreateObject("Rod")->AddComponent<FishingRod>();
        }
        // Must come before MakeHud, because the HUD reads the controller's rod once, when it
        // wakes.
        system->_fishingRod = rod;
        pike->_lootName = "Pike";
        pike->_lootTier = LootTier::Rare;
        pike->_lootDescription = "Long and toothy";
        hud = MakeHud();
    }

    // The HUD takes the controller's rod when it is created, so it is set up before waking.
    SimpleUIManager* MakeHud() {
        // Created hidden and activated only after its references are set, so that OnCreate finds
        // the controller.
        engine::Object* o = Hidden("HUD");
        auto* made = o->AddComponent<SimpleUIManager>();
        made->_fishingSystem = system;
        // The fixture's pointers are overwritten on each call. After a second MakeHud they refer
        // to the newer HUD's objects, while hud keeps pointing to the first.
        loadUi = Hidden("Load UI", canvas);
        loadBar = world.CreateObject("Load Bar", loadUi);
        loadImage = loadBar->AddComponent<engine::Image>();
        castUi = Hidden("Cast UI", canvas);
        castBar = world.CreateObject("Cast Bar", castUi);
        castImage = castBar->AddComponent<engine::Image>();
        lootText = UiText("Loot Info");
        menu = Hidden("Menu", canvas);
        made->_lootInfoText = lootText;
        made->_ReelcraftMenu = menu;
        made->_fishingLineLoadBar._UIObject = loadUi;
        made->_fishingLineLoadBar._loadBar = loadBar;
        made->_fishingLineLoadBar._loadBarImage = loadImage;
        made->_castForceBar._UIObject = castUi;
        made->_castForceBar._castBar = castBar;
        made->_castForceBar._castBarImage = castImage;
        o->SetActive(true);
        return made;
    }

    // Puts the controller in the state of a hooked loot without casting. Null data stands for the
    // time before the loot has been chosen.
    void Hook(std::shared_ptr<FishingLootData> loot) {
        system->_advanced._caughtLoot = true;
        system->_advanced._caughtLootData = std::move(loot);
    }
};

// Runs both colour stages through one HUD, with black, red and blue as the minimum, maximum and
// overload colours. The expected 127 is half of 255 with the fraction dropped.
TEST_F(HudTest, TheLoadBarFollowsTheLoadAndTurnsTowardsTheOverloadColour) {
    auto& bar = hud->_fishingLineLoadBar;
    bar._enableColorGradient = true;
    bar._minLineLoadColor = {0, 0, 0, 1};
    bar._maxLineLoadColor = {1, 0, 0, 1};
    bar._overloadLineColor = {0, 0, 1, 1};
    struct Case {
        // The first four are the line status inputs; scale and color are what the bar must show
        // for them.
        float load, maxLoad, overload, overloadDuration;
        float scale;
        engine::Color color;
    };
    const Case cases[] = {
        {10, 20, 0, 2, 0.5f, {Byte(127), 0, 0, 1}},          // halfway from min to max
        {20, 20, 1, 2, 1.0f, {Byte(127), 0, Byte(127), 1}},  // halfway from max to overload
        {5, 20, 1, 2, 0.25f, {Byte(127), 0, Byte(127), 1}},  // whatever the load
        {5, 20, 3, 2, 0.25f, {0, 0, 1, 1}},                  // overload time used up
        {5, 20, 1, 0, 0.25f, {1, 0, 0, 1}},                  // no overload duration
        {10, 0, 0, 2, 0.0f, {0, 0, 0, 1}},                   // no maximum load
    };
    Hook(pike);
    for (const Case& c : cases) {
        rod->_lineStatus._currentLineLoad = c.load;
        rod->_lineStatus._maxLineLoad = c.maxLoad;
        rod->_lineStatus._currentOverLoad = c.overload;
        rod->_lineStatus._overLoadDuration = c.overloadDuration;
        Step();
        EXPECT_TRUE(Shown(loadUi));
        // The test leaves the fill direction alone, so this also relies on bars filling vertically
        // by default.
        EXPECT_FLOAT_EQ(loadBar->transform().localScale().y, c.scale) << c.load;
        EXPECT_EQ(loadBar->transform().localScale().x, 1.0f) << "the other axes are kept";
        EXPECT_TRUE(engine::ApproxEqual(loadImage->color, c.color)) << c.load << " " << c.overload;
    }
}

// A load of 15 out of the default 20 gives a scale of 0.75 on the chosen axis. The value 7 matches
// neither direction and reaches the branch that sets the scale to zero.
TEST_F(HudTest, BarsScaleAlongTheirAxisAndAnUnknownAxisCollapses) {
    struct Case {
        FillDirection direction;
        engine::Vector3 scale;
    };
    Hook(pike);
    rod->_lineStatus._currentLineLoad = 15;
    for (const Case c : {Case{FillDirection::Horizontal, {0.75f, 1, 1}},
                         Case{FillDirection::Vertical, {1, 0.75f, 1}},
                         Case{static_cast<FillDirection>(7), {0, 0, 0}}}) {
        // The HUD changes one axis and keeps the rest, so without this the 0.75 left on x by the
        // first case would show up in the second.
        loadBar->transform().SetLocalScale({1, 1, 1});
        hud->_fishingLineLoadBar._fillDirection = c.direction;
        Step();
        EXPECT_EQ(loadBar->transform().localScale(), c.scale) << static_cast<int>(c.direction);
    }
}

TEST_F(HudTest, WithoutTheGradientTheImageKeepsItsColourWithItTheLoadBlendsTheColours) {
    // A colour that a blend of green and red cannot produce, so any write to the image would be
    // noticed.
    loadImage->color = engine::Color::Magenta();
    hud->_fishingLineLoadBar._minLineLoadColor = {0, 1, 0, 1};
    hud->_fishingLineLoadBar._maxLineLoadColor = {1, 0, 0, 1};
    Hook(pike);
    rod->_lineStatus._currentLineLoad = 15;
    Step();
    EXPECT_EQ(loadImage->color, engine::Color::Magenta());
    hud->_fishingLineLoadBar._enableColorGradient = true;
    Step();
    // 15 of 20: three quarters of the way from green to red, in 8-bit channels.
    EXPECT_NEAR(loadImage->color.r, 0.75f, 1.0f / 255);
    // Green falls from 255 by three quarters to 63.75 and is cut to 63, or about 0.247, hence the
    // tolerance of one byte step.
    EXPECT_NEAR(loadImage->color.g, 0.25f, 1.0f / 255);
    EXPECT_EQ(loadImage->color.b, 0.0f);
}

// Walks through the three states: no loot, a loot hooked but not chosen, and a loot that is known.
// The load bar needs only the hook, the text needs the data as well.
TEST_F(HudTest, TheLootLineIsShownWhileALootIsKnown) {
    Step();
    EXPECT_FALSE(Shown(loadUi));
    EXPECT_FALSE(Shown(&lootText->object()));
    Hook(nullptr);  // hooked, the loot not chosen yet
    Step();
    EXPECT_TRUE(Shown(loadUi));
    EXPECT_FALSE(Shown(&lootText->object()));
    Hook(pike);
    Step();
    EXPECT_TRUE(Shown(&lootText->object()));
    EXPECT_EQ(lootText->text(), "Pike | Rare | Long and toothy");
    // The loot data stays set here; clearing the flag alone must hide both.
    system->_advanced._caughtLoot = false;
    Step();
    EXPECT_FALSE(Shown(loadUi));
    EXPECT_FALSE(Shown(&lootText->object()));
}

// The second HUD wakes while the controller has no rod. Giving the rod back before the step shows
// that the HUD does not look for it again, though the loot line still works.
TEST_F(HudTest, ARodlessControllerKeepsTheLoadBarHiddenForGood) {
    system->_fishingRod = nullptr;
    SimpleUIManager* rodless = MakeHud();
    system->_fishingRod = rod;  // taken at creation only
    Hook(pike);
    Step();
    EXPECT_FALSE(Shown(rodless->_fishingLineLoadBar._UIObject.Get()));
    EXPECT_EQ(rodless->_lootInfoText->text(), "Pike | Rare | Long and toothy");
}

// A force of 10 fills half the bar, which puts the maximum cast force at 20. The colour is then
// halfway from green to yellow, so only the red channel moves, to 127.
TEST_F(HudTest, TheCastBarShowsWhileFire1IsHeldWithNoLootOn) {
    auto& bar = hud->_castForceBar;
    bar._enableColorGradient = true;
    bar._minCastForceColor = {0, 1, 0, 1};
    bar._maxCastForceColor = {1, 1, 0, 1};
    system->_currentCastForce = 10;
    Step();
    EXPECT_FALSE(Shown(castUi));
    world.input().SetButton("Fire1", true);
    Step(2);  // the controller reads the button at the end of its frame
    EXPECT_TRUE(Shown(castUi));
    EXPECT_FLOAT_EQ(castBar->transform().localScale().y, 0.5f);
    EXPECT_TRUE(engine::ApproxEqual(castImage->color, {Byte(127), 1, 0, 1}));
    // The button is still held, so it is the hooked loot that hides the bar.
    Hook(pike);
    Step();
    EXPECT_FALSE(Shown(castUi));
}

// The menu starts open with the cursor confined; the first press closes it and the second opens it
// again.
TEST_F(HudTest, TabTogglesTheMenuAndTheCursorLock) {
    Step();
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(world.input().cursorLock, engine::CursorLock::Confined);
    for (const bool shown : {false, true}) {
        world.input().TapKey(engine::KeyCode::Tab);
        Step();
        EXPECT_EQ(Shown(menu), shown);
        EXPECT_EQ(world.input().cursorLock,
                  shown ? engine::CursorLock::Confined : engine::CursorLock::Locked);
        // A further frame without a new press must leave the menu as it is.
        Step();
        EXPECT_EQ(Shown(menu), shown) << "one flip per press";
    }
}

}  // namespace
}  // namespace fishing_scene_testing
