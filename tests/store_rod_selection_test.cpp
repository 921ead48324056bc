// The rod store on its content, reached from the first scene with both managers live and played
// through clicks and keys: arrival, buying with coins, unlocking by video, coins for a video,
// the ads overlay and browsing.
#include <cmath>
#include <string>

#include "ads/mob_ads_network.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "store/wolf_selection.h"
#include "tests/store_test_rig.h"

namespace {

using store_testing::kDt;

// The tests set the coins and the simulated ad outcomes, enter the store through Open, which waits
// until the overlay has gone, and then browse, buy or watch videos by clicking. Results are read
// back from the stored keys, the visible objects, the sound counters and the ads log. Methods are
// called directly where a button would be disabled or hidden, to check that the operation itself
// holds its limits. Polling with a time limit covers the steps that take several frames, such as a
// video.
constexpr const char* kStore = "03_RodSelection";
constexpr const char* kHud = "Canvas/hud";
// The overlay's routine waits 2 s twice.
constexpr float kOverlay = 4.0f;

std::string Hud(const char* child) {
    return std::string(kHud) + "/" + child;
}

class RodStoreTest : public store_testing::StoreScreen {
protected:
    // Null until Open sets it, and tied to the scene loaded there. A test that enters by another
    // way, or comes back to the store later, has to go through WolfSelection::instance.
    WolfSelection* store = nullptr;

    // The coins are stored before the scene loads because the arrival text is made from them. The
    // asserts end just this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(int cash = 0) {
        world.settings().SetInt("Cash", cash);
        ASSERT_NO_FATAL_FAILURE(Boot(kStore));
        store = WolfSelection::instance.Get();
        ASSERT_NE(store, nullptr);
        // The overlay takes the clicks until it goes.
        world.RunSeconds(kOverlay, kDt);
        ASSERT_FALSE(Shown("Canvas/ShowingAd"));
    }
    // Buys item 1 from a balance of `cash`, expecting `left` in the store and `shown` in the coin
    // text. The HUD gives way to the confirmation and comes back after Yes, with Select in the
    // place of Buy.
    void BuyItemOne(int cash, int left, const char* shown) {
        ASSERT_NO_FATAL_FAILURE(Open(cash));
        BrowseTo(1);
        Click(Hud("BuyButton"));
        ASSERT_TRUE(Shown("Canvas/ConfirmBuy"));
        EXPECT_FALSE(Shown(kHud));
        Click("Canvas/ConfirmBuy/Yes");
        EXPECT_EQ(Stored("Cash"), left);
        EXPECT_EQ(Stored("BuyItem_1"), 1);
        // The purchase is stored under a second key too, the bare item number.
        EXPECT_EQ(Stored("1"), 1);
        EXPECT_EQ(Sent("Rod Upgraded1"), 1);
        EXPECT_EQ(TextAt(Hud("Coins/totalCashText")), shown);
        EXPECT_TRUE(Shown("Canvas/youAreRewarded"));
        EXPECT_TRUE(Shown(kHud));
        EXPECT_TRUE(Shown(Hud("SelectButton")));
        EXPECT_FALSE(Shown(Hud("BuyButton")));
        Click("Canvas/youAreRewarded/OK");
        EXPECT_FALSE(Shown("Canvas/youAreRewarded"));
    }
    // Goes forward only, and does nothing when the item is already reached or passed. The target
    // must not exceed the last index, 5: there Next no longer moves the index and the loop would
    // not end.
    void BrowseTo(int item) {
        while (store->arrayIndex < item) Click(Hud("Next"));
    }
    // The network is not filtered, so shows by either network count.
    int RewardedShows() const {
        int shows = 0;
        for (const engine::AdsLogEntry& e : ads.log())
            shows += e.format == engine::AdFormat::Rewarded && e.action == "show";
        return shows;
    }
    bool Interactable(const char* button) const {
        return Find(Hud(button))->GetComponent<engine::Button>()->IsInteractable();
    }
};

// Item 0 needs no purchase: its ownership key is written on arrival, which is why Select shows at
// once. Standing at the first item disables Previous.
TEST_F(RodStoreTest, AFreshStoreShowsTheFreeStarterRod) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Stored("BuyItem_0"), 1);
    EXPECT_EQ(TextAt(Hud("NameText")), "Willow Starter");
    EXPECT_EQ(TextAt(Hud("PriceBar/PriceText")), "Free");
    EXPECT_EQ(TextAt(Hud("Coins/totalCashText")), "0") << "the arrival text has no prefix";
    EXPECT_TRUE(Shown(Hud("SelectButton")));
    EXPECT_FALSE(Shown(Hud("BuyButton")));
    EXPECT_FALSE(Shown(Hud("WatchVideoBtn")));
    EXPECT_FALSE(Shown(Hud("Play")));
    EXPECT_FALSE(Interactable("Previous"));
    EXPECT_TRUE(Interactable("Next"));
    EXPECT_EQ(Problems(), 0) << LogText();
}

// With 0 coins against a price of 200 the purchase stops before the confirmation, and OK returns
// to the HUD with nothing stored.
TEST_F(RodStoreTest, TooFewCoinsOpenTheNotEnoughDialogUntilOk) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    BrowseTo(1);
    EXPECT_EQ(TextAt(Hud("PriceBar/PriceText")), "200");
    Click(Hud("BuyButton"));
    EXPECT_TRUE(Shown("Canvas/NECMessage"));
    EXPECT_FALSE(Shown(kHud));
    EXPECT_FALSE(Shown("Canvas/ConfirmBuy"));
    Click("Canvas/NECMessage/OK");
    EXPECT_FALSE(Shown("Canvas/NECMessage"));
    EXPECT_TRUE(Shown(kHud));
    EXPECT_EQ(Stored("Cash"), 0);
    EXPECT_EQ(Stored("BuyItem_1"), 0);
}

// Item 1 costs 200: 250 leaves 50, exactly 200 leaves 0.
TEST_F(RodStoreTest, BuyingWithCoinsChargesThePriceAndOwnsTheRod) {
    ASSERT_NO_FATAL_FAILURE(BuyItemOne(250, 50, "$ 50"));
}
// The edge of the balance check: 200 against 200 has to pass, so a strict comparison would fail
// here.
TEST_F(RodStoreTest, BuyingWithExactlyThePriceLeavesNoCoins) {
    ASSERT_NO_FATAL_FAILURE(BuyItemOne(200, 0, "$ 0"));
}

// Buy passes with 250 coins, but Yes has to read the balance afresh: 150 is below 200, and
// charging on the earlier check would leave -50.
TEST_F(RodStoreTest, TheConfirmationChecksTheBalanceAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(250));
    BrowseTo(1);
    Click(Hud("BuyButton"));
    ASSERT_TRUE(Shown("Canvas/ConfirmBuy"));
    // The coins drop below the price while the dialog is open.
    world.settings().SetInt("Cash", 150);
    Click("Canvas/ConfirmBuy/Yes");
    EXPECT_EQ(Stored("Cash"), 150);
    EXPECT_EQ(Stored("BuyItem_1"), 0);
    EXPECT_TRUE(Shown("Canvas/NECMessage"));
    EXPECT_FALSE(Shown("Canvas/ConfirmBuy"));
    EXPECT_EQ(Sent("Rod Upgraded1"), 0);
}

TEST_F(RodStoreTest, SelectEquipsTheRodAndTheGameplaySceneShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Open(250));
    BrowseTo(1);
    Click(Hud("BuyButton"));
    Click("Canvas/ConfirmBuy/Yes");
    Click("Canvas/youAreRewarded/OK");
    // Counted from here so that the sounds of the purchase clicks stay out of the comparison.
    const uint64_t plays = Plays(&SoundsManager::PlayButtonSound);
    Click(Hud("SelectButton"));
    EXPECT_EQ(Stored("EquipedItem"), 1);
    EXPECT_EQ(Plays(&SoundsManager::PlayButtonSound), plays + 1);
    // Build index 3 is the mode selection.
    EXPECT_TRUE(LeftFor("ModeSelection")) << LogText();

    ASSERT_NO_FATAL_FAILURE(Arrive("08_GamePlay"));
    // Checks the hidden rods as well as the equipped one, so a scene that leaves its default rod
    // visible fails.
    for (int rod = 0; rod < 6; ++rod)
        EXPECT_EQ(Shown("Angler/Rod/Rod_" + std::to_string(rod)), rod == 1) << rod;
}

TEST_F(RodStoreTest, SelectOnALockedRodLeavesWithoutEquipping) {
    world.settings().SetInt("EquipedItem", 0);
    ASSERT_NO_FATAL_FAILURE(Open(0));
    BrowseTo(2);
    // Item 2 is not owned, so the operation is called directly instead of through its button. It
    // must keep the stored 0 and still ask for the next scene.
    store->Select();
    EXPECT_EQ(Stored("EquipedItem"), 0);
    EXPECT_TRUE(world.HasPendingLoad());
}

// Item 3 is unlocked by a video instead of coins, so the price bar and Buy are both hidden. The
// reward comes some frames after Yes, hence the wait on the stored key.
TEST_F(RodStoreTest, AVideoUnlocksTheRewardRodItWasAskedFor) {
    ASSERT_NO_FATAL_FAILURE(Open());
    BrowseTo(3);
    ASSERT_TRUE(Shown(Hud("WatchVideoBtn")));
    EXPECT_FALSE(Shown(Hud("BuyButton")));
    EXPECT_FALSE(Shown(Hud("PriceBar")));
    Click(Hud("WatchVideoBtn"));
    ASSERT_TRUE(Shown("Canvas/PermissionForAd"));
    Click("Canvas/PermissionForAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Stored("BuyItem_3") == 1; }, 3.0f));
    EXPECT_EQ(Stored("3"), 1);
    EXPECT_FALSE(Shown("Canvas/PermissionForAd"));
    EXPECT_TRUE(Shown(Hud("SelectButton")));
    EXPECT_FALSE(Shown(Hud("WatchVideoBtn")));
    EXPECT_TRUE(Shown("Canvas/youAreRewarded"));
}

// The reward belongs to the item in view when the video was asked for, 3, and not to the one in
// view at Yes, 4. Unlocking by the current index would give away item 4.
TEST_F(RodStoreTest, BrowsingWhileTheVideoIsAskedForUnlocksOnlyTheRodAskedFor) {
    ASSERT_NO_FATAL_FAILURE(Open());
    BrowseTo(3);
    Click(Hud("WatchVideoBtn"));
    Click(Hud("Next"));  // the dialog leaves the browse buttons live
    ASSERT_EQ(store->arrayIndex, 4);
    Click("Canvas/PermissionForAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Stored("BuyItem_3") == 1; }, 3.0f));
    // Leaves time for a late second unlock to show up before item 4 is checked.
    world.RunSeconds(1.0f, kDt);
    EXPECT_EQ(Stored("BuyItem_4"), 0);
    EXPECT_EQ(Stored("4"), 0);
    EXPECT_TRUE(Shown(Hud("BuyButton"))) << "item 4 is in view and still for sale";
    EXPECT_FALSE(Shown(Hud("SelectButton")));
}

TEST_F(RodStoreTest, ASkippedVideoShowsCheckInternetOverThePermission) {
    // Both networks get the outcome, so whichever plays the video gives no reward.
    config.rewarded.rewardedOutcome = engine::RewardedOutcome::Skipped;
    config.secondary.rewardedOutcome = engine::RewardedOutcome::Skipped;
    ASSERT_NO_FATAL_FAILURE(Open());
    BrowseTo(3);
    Click(Hud("WatchVideoBtn"));
    Click("Canvas/PermissionForAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/CheckInternet"); }, 5.0f));
    EXPECT_TRUE(Shown("Canvas/PermissionForAd"));
    const engine::Object* check = Find("Canvas/CheckInternet");
    // The permission dialog stays open below, so the order among the siblings decides which of the
    // two is seen.
    EXPECT_GT(check->siblingIndex(), Find("Canvas/PermissionForAd")->siblingIndex())
        << "drawn over the permission dialog";
    EXPECT_EQ(Stored("BuyItem_3"), 0);
}

TEST_F(RodStoreTest, OfflineTheVideoButtonsAskForTheInternetAndRequestNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The connection goes after Open, so the store was reached online and just the buttons meet
    // the offline state.
    world.platform().internetReachability = engine::InternetReachability::NotReachable;
    BrowseTo(3);
    // Taken before the clicks and compared at the end, since shows from before this point do not
    // matter.
    const int shows = RewardedShows();
    Click(Hud("WatchVideoBtn"));
    EXPECT_TRUE(Shown("Canvas/CheckInternet"));
    EXPECT_FALSE(Shown("Canvas/PermissionForAd"));
    Click("Canvas/CheckInternet/OK");
    EXPECT_FALSE(Shown("Canvas/CheckInternet"));
    // The coin video asks no connection to open, and refuses at Yes.
    Click(Hud("WatchVideo_Coins"));
    ASSERT_TRUE(Shown("Canvas/PermissionForCoinsAd"));
    Click("Canvas/PermissionForCoinsAd/Yes");
    EXPECT_TRUE(Shown("Canvas/CheckInternet"));
    EXPECT_FALSE(Shown("Canvas/PermissionForCoinsAd"));
    // A video started in spite of the refusal would have time to reach the log.
    world.RunSeconds(2.0f, kDt);
    EXPECT_EQ(RewardedShows(), shows);
    EXPECT_EQ(Stored("BuyItem_3"), 0);
}

// The reward is 100 coins: 30 becomes 130. The text gains its "$ " prefix because it is rewritten
// after the payment.
TEST_F(RodStoreTest, ACompletedCoinVideoPaysTheRewardedCoins) {
    ASSERT_NO_FATAL_FAILURE(Open(30));
    const uint64_t clicks = Plays(&SoundsManager::ButtonSound);
    Click(Hud("WatchVideo_Coins"));
    EXPECT_EQ(Plays(&SoundsManager::ButtonSound), clicks) << "the coin button plays no click";
    Click("Canvas/PermissionForCoinsAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return Stored("Cash") == 130; }, 3.0f));
    EXPECT_EQ(TextAt(Hud("Coins/totalCashText")), "$ 130");
    EXPECT_FALSE(Shown("Canvas/PermissionForCoinsAd"));
}

TEST_F(RodStoreTest, AFailedCoinVideoOnlyClosesItsDialog) {
    // Neither network has a video to offer, so there is no second one to fall back on.
    config.rewarded.fill = false;
    config.secondary.fill = false;
    ASSERT_NO_FATAL_FAILURE(Open(30));
    Click(Hud("WatchVideo_Coins"));
    Click("Canvas/PermissionForCoinsAd/Yes");
    ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/PermissionForCoinsAd"); }, 3.0f));
    world.RunSeconds(2.0f, kDt);
    EXPECT_EQ(Stored("Cash"), 30);
    EXPECT_FALSE(Shown("Canvas/CheckInternet"));
    // Still the arrival text: rewriting it would have given "$ 30".
    EXPECT_EQ(TextAt(Hud("Coins/totalCashText")), "30");
}

// The first part brackets the overlay's end: 4 s are 240 frames, and it must still show 4 frames
// short of that and go within the next few. The second part returns to the store in the same
// world, where the overlay must not hold up the clicks again.
TEST_F(RodStoreTest, TheOverlayShowsForFourSecondsOnTheFirstArrivalOnly) {
    world.settings().SetInt("SceneNumber", 1);
    ASSERT_NO_FATAL_FAILURE(Boot(kStore));
    // Two frames of the store have run since its first.
    world.RunSeconds(kOverlay - 4 * kDt, kDt);
    EXPECT_TRUE(Shown("Canvas/ShowingAd"));
    ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/ShowingAd"); }, 4 * kDt));
    // Asked of the world and not of a store object, so the answer can outlive the scene.
    EXPECT_TRUE(WolfSelection::AdForReturnBtn(world));

    // A level won in the same run, and back to the store by the result dialog's Rod selection.
    world.random().Seed(gameplay_testing::kSeed);
    ASSERT_NO_FATAL_FAILURE(Arrive("08_GamePlay"));
    ASSERT_NO_FATAL_FAILURE(Bind());
    ASSERT_NO_FATAL_FAILURE(Cast());
    ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
    // Two stages: first wear the fish down to a health of 0.08, then keep reeling until the float
    // is gone, which leads to the level's result dialog.
    ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
    ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
    constexpr const char* kComplete = "DialogCanvas/Dialogs/LevelComplete";
    ASSERT_TRUE(RunUntil([&] { return Shown(std::string(kComplete) + "/ClaimBtn"); }, 15.0f));
    Click(std::string(kComplete) + "/ClaimBtn");
    Click(std::string(kComplete) + "/UI_Buttons/RodSelection");
    ASSERT_TRUE(RunUntil([&] { return world.activeScene().name == kStore; }, 10.0f));
    world.Step(kDt);
    EXPECT_FALSE(Shown("Canvas/ShowingAd")) << "hidden at once";
    Click(Hud("Next"));
    // The `store` member was never set in this test, as it does not enter through Open.
    EXPECT_EQ(WolfSelection::instance->arrayIndex, 1) << "the store takes clicks at once";
}

TEST_F(RodStoreTest, BrowsingStopsAtTheEndsButStillPlaysTheSound) {
    ASSERT_NO_FATAL_FAILURE(Open());
    uint64_t sounds = Plays(&SoundsManager::N_P_ButtonSound);
    // A disabled button takes no click; the operation itself still plays.
    ASSERT_FALSE(Interactable("Previous"));
    store->Previous();
    EXPECT_EQ(store->arrayIndex, 0);
    EXPECT_EQ(Plays(&SoundsManager::N_P_ButtonSound), ++sounds);
    BrowseTo(5);
    // Read again because the five Next clicks on the way played the sound too.
    sounds = Plays(&SoundsManager::N_P_ButtonSound);
    EXPECT_FALSE(Interactable("Next"));
    EXPECT_TRUE(Interactable("Previous"));
    store->Next();
    EXPECT_EQ(store->arrayIndex, 5);
    EXPECT_EQ(Plays(&SoundsManager::N_P_ButtonSound), sounds + 1);
    EXPECT_EQ(TextAt(Hud("NameText")), "Ember Pro");
}

TEST_F(RodStoreTest, TheCameraGlidesToTheRodAndTheBarsFillTowardsItsValues) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(Hud("Next"));
    engine::Transform& camera = store->StoreCamera->transform();
    const SelectedModelCharacteristics& item = store->ModelSpecs[1];
    // The camera's goal is 15 units back from the item along its own view direction, shifted by
    // the store's offset.
    const engine::Vector3 target =
        item.itemPos - camera.forward().Normalized() * 15.0f + store->cameraOffset;
    // One frame: each bar moves by (value / 100 - fill) x the frame time.
    const float values[3] = {item.Speed, item.Attack, item.Sense};
    // Read after the click and right before the single step, so the difference is one frame's
    // movement. An empty bar with a value of 60 would move by 0.6 / 60 = 0.01.
    float before[3];
    for (int bar = 0; bar < 3; ++bar) before[bar] = store->specsSlider[bar]->fillAmount();
    world.Step(kDt);
    for (int bar = 0; bar < 3; ++bar)
        EXPECT_NEAR(store->specsSlider[bar]->fillAmount(),
                    before[bar] + (values[bar] / 100 - before[bar]) * kDt, 1e-5f)
            << bar;
    world.RunSeconds(2.0f, kDt);
    EXPECT_LT((camera.position() - target).Length(), 0.01f);
    // The bars close 1/60 of their gap in each frame, so they need longer than the camera. After 2
    // s about 13% of the gap is left, after 5 s about 0.6%, which is inside the tolerance of 0.01.
    world.RunSeconds(3.0f, kDt);
    for (int bar = 0; bar < 3; ++bar)
        EXPECT_NEAR(store->specsSlider[bar]->fillAmount(), values[bar] / 100, 0.01f) << bar;
}

// The key stays down over both frames and the scene is read after them, so a key still held must
// not carry the game past the main menu.
TEST_F(RodStoreTest, HoldingTheBackKeyLeavesForTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    world.input().SetKey(engine::KeyCode::Escape, true);
    world.Step(kDt);
    world.Step(kDt);
    world.input().SetKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(world.activeScene().name, "02_MainMenu");
}

}  // namespace
