// The tackle shop on its content, reached from the first scene and played through clicks: it
// sells the rod store's rods under the same ownership keys, keeps its own equipped key and plays
// its own click only while "Sound" is 1.
#include <string>

#include "engine/ui/text.h"
#include "store/player_store_manager.h"
#include "store/wolf_selection.h"
#include "tests/store_test_rig.h"

namespace {

using store_testing::kDt;

// The tests enter the shop through Open, which stores the coins, boots to the scene and binds the
// shop component, and then click through browsing, buying and equipping. They check the stored
// keys beside what the canvas and the models show. Several go on to the rod store or come from it,
// because a purchase in one has to count in the other. After a change of scene the component must
// be bound again before `shop` is used.
constexpr const char* kShop = "TackleShop";

class TackleShopTest : public store_testing::StoreScreen {
protected:
    playerStoreManager* shop = nullptr;

    void Open(int cash) {
        world.settings().SetInt("Cash", cash);
        ASSERT_NO_FATAL_FAILURE(Boot(kShop));
        Bind();
    }
    // Finds the component in the scene now active. A pointer from an earlier load belongs to a
    // scene that is gone.
    void Bind() {
        shop = ComponentAt<playerStoreManager>("PlayerStore");
        ASSERT_NE(shop, nullptr);
    }
    // Starts with 0 coins on purpose: Buy on item 1 must open the not-enough dialog, or there
    // would be no OK to click. `clicks` is the expected rise of the sound's counter over the four
    // buttons.
    void ClickAround(int sound, uint64_t clicks) {
        // Past the first run, so the sound manager keeps the stored switch.
        world.settings().SetInt("FirstTime", 1);
        world.settings().SetInt("Sound", sound);
        ASSERT_NO_FATAL_FAILURE(Open(0));
        const uint64_t before = ShopClicks();
        Click("Canvas/Next");
        Click("Canvas/Buy");
        Click("Canvas/NECMessage/OK");
        Click("Canvas/Previous");
        EXPECT_EQ(ShopClicks(), before + clicks);
    }
    // A running counter, so tests compare two readings. Requires a bound shop.
    uint64_t ShopClicks() const { return shop->BtnClickSound->playSerial(); }
    // A label can vanish through its object or through the Text component alone, so both are
    // checked. Shown comes first and keeps Find from being used on a missing path.
    bool LabelShown(int item) const {
        const std::string path = "Canvas/Item_" + std::to_string(item) + "/Price";
        return Shown(path) && Find(path)->GetComponent<engine::Text>()->enabled();
    }
};

// Loads both scenes directly, as this compares content and needs no managers. The prices are
// copied out before the second load, which replaces the scene that holds them.
TEST_F(TackleShopTest, TheShopsPricesAreTheRodStoresPrices) {
    ASSERT_TRUE(world.LoadSceneNow("03_RodSelection")) << LogText();
    std::vector<int> prices;
    for (const SelectedModelCharacteristics& item : WolfSelection::instance->ModelSpecs)
        prices.push_back(item.Price);
    ASSERT_TRUE(world.LoadSceneNow(kShop)) << LogText();
    Bind();
    ASSERT_EQ(shop->ItemPrices.size(), prices.size());
    // Compares the text exactly: a price of 200 must read "200", without prefix or spaces.
    for (size_t i = 0; i < prices.size(); ++i)
        EXPECT_EQ(shop->ItemPrices[i]->text(), std::to_string(prices[i])) << i;
    EXPECT_EQ(Problems(), 0) << LogText();
}

// Item 2 costs 450, so the balance ends at 0. The label goes once the item is owned, and the rod
// store must then offer Select for the same item, having read the shared key BuyItem_2.
TEST_F(TackleShopTest, BuyingWithExactlyThePriceLeavesNoCoinsAndTheRodStoreOwnsIt) {
    ASSERT_NO_FATAL_FAILURE(Open(450));
    EXPECT_EQ(TextAt("Canvas/Coins/totalCashText"), "450");
    Click("Canvas/Next");
    Click("Canvas/Next");
    ASSERT_EQ(shop->arrayIndex, 2);
    EXPECT_TRUE(Shown("Canvas/Item_2"));
    EXPECT_FALSE(Shown("Canvas/Item_0"));
    EXPECT_TRUE(Shown("Model_2"));
    EXPECT_FALSE(Shown("Model_0"));
    EXPECT_TRUE(LabelShown(2));
    Click("Canvas/Buy");
    ASSERT_TRUE(Shown("Canvas/ConfirmBuy"));
    Click("Canvas/ConfirmBuy/Yes");
    EXPECT_EQ(Stored("Cash"), 0);
    EXPECT_EQ(Stored("BuyItem_2"), 1);
    EXPECT_EQ(TextAt("Canvas/Coins/totalCashText"), "$ 0");
    EXPECT_FALSE(Shown("Canvas/ConfirmBuy"));
    EXPECT_FALSE(Shown("Canvas/Buy"));
    EXPECT_TRUE(Shown("Canvas/Equipe"));
    EXPECT_FALSE(LabelShown(2));

    ASSERT_NO_FATAL_FAILURE(Arrive("03_RodSelection"));
    WolfSelection* store = WolfSelection::instance.Get();
    // The rod store opens at item 0, so two steps reach the rod just bought.
    store->Next();
    store->Next();
    EXPECT_TRUE(Shown("Canvas/hud/SelectButton"));
    EXPECT_FALSE(Shown("Canvas/hud/BuyButton"));
}

TEST_F(TackleShopTest, ARodBoughtInTheRodStoreIsOwnedHere) {
    world.settings().SetInt("Cash", 200);
    ASSERT_NO_FATAL_FAILURE(Boot("03_RodSelection"));
    // The rod store's overlay takes the clicks for its first 4 s.
    world.RunSeconds(4.0f, kDt);
    Click("Canvas/hud/Next");
    Click("Canvas/hud/BuyButton");
    Click("Canvas/ConfirmBuy/Yes");
    ASSERT_EQ(Stored("BuyItem_1"), 1);
    ASSERT_NO_FATAL_FAILURE(Arrive(kShop));
    Bind();
    Click("Canvas/Next");
    EXPECT_FALSE(Shown("Canvas/Buy"));
    EXPECT_TRUE(Shown("Canvas/Equipe"));
    EXPECT_FALSE(LabelShown(1));
    EXPECT_FALSE(Shown("Canvas/Item_1/PriceBadge"));
}

// The balance equals the price of 200 at Buy and falls to 120 before Yes, so the second check must
// refuse and leave the 120 untouched.
TEST_F(TackleShopTest, TheConfirmationChecksTheBalanceAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(200));
    Click("Canvas/Next");
    Click("Canvas/Buy");
    ASSERT_TRUE(Shown("Canvas/ConfirmBuy"));
    world.settings().SetInt("Cash", 120);
    Click("Canvas/ConfirmBuy/Yes");
    EXPECT_EQ(Stored("Cash"), 120);
    EXPECT_EQ(Stored("BuyItem_1"), 0);
    EXPECT_TRUE(Shown("Canvas/NECMessage"));
    Click("Canvas/NECMessage/OK");
    EXPECT_FALSE(Shown("Canvas/NECMessage"));
}

TEST_F(TackleShopTest, TooFewCoinsOpenTheNotEnoughDialog) {
    // One coin short of item 1's price of 200, the nearest balance that must be refused.
    ASSERT_NO_FATAL_FAILURE(Open(199));
    Click("Canvas/Next");
    Click("Canvas/Buy");
    EXPECT_TRUE(Shown("Canvas/NECMessage"));
    EXPECT_FALSE(Shown("Canvas/ConfirmBuy"));
    EXPECT_FALSE(shop->confirmation);
}

// The two keys differ by one letter: EquipeItem is this shop's, EquipedItem the rod store's.
// Starting with 4 in the first makes a wrong write visible, since neither item visited here is 4.
TEST_F(TackleShopTest, EquipStoresTheShopsOwnKeysOnlyForAnOwnedRod) {
    world.settings().SetInt("EquipeItem", 4);
    world.settings().SetInt("EquipedItem", 0);
    ASSERT_NO_FATAL_FAILURE(Open(0));
    // Item 0 is owned but another is equipped here: the equip button shows.
    EXPECT_TRUE(Shown("Canvas/Equipe"));
    EXPECT_FALSE(Shown("Canvas/Equipped"));
    Click("Canvas/Next");
    ASSERT_TRUE(Shown("Canvas/Buy"));
    // A locked rod: nothing is stored, yet the marker shows.
    shop->BtnController("Equipe");
    EXPECT_EQ(Stored("EquipeItem"), 4);
    EXPECT_TRUE(Shown("Canvas/Equipped"));
    EXPECT_FALSE(Shown("Canvas/Buy"));
    Click("Canvas/Previous");
    // Item 0 is owned, so this time both of the shop's keys are written with its index.
    Click("Canvas/Equipe");
    EXPECT_EQ(Stored("EquipeItem"), 0);
    EXPECT_EQ(Stored("CurrentItem"), 0);
    EXPECT_TRUE(Shown("Canvas/Equipped"));
    EXPECT_EQ(Stored("EquipedItem"), 0) << "the rod store's key is not this shop's";
}

// Next, Buy (too few coins), OK and Previous: four clicks, heard only while "Sound" is 1.
TEST_F(TackleShopTest, WithSoundOffTheClickNeverPlays) {
    ASSERT_NO_FATAL_FAILURE(ClickAround(0, 0));
}
TEST_F(TackleShopTest, WithSoundOnEachButtonClicks) {
    ASSERT_NO_FATAL_FAILURE(ClickAround(1, 4));
}

// Unlike the rod store, which disables its browse buttons at the ends, this shop hides them. The
// direct calls check that the index itself also stops at 0 and 5.
TEST_F(TackleShopTest, BrowsingStopsAtTheEndsAndHidesTheBrowseButtons) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_FALSE(Shown("Canvas/Previous"));
    shop->BtnController("Previous");
    EXPECT_EQ(shop->arrayIndex, 0);
    for (int i = 0; i < 5; ++i) Click("Canvas/Next");
    EXPECT_EQ(shop->arrayIndex, 5);
    EXPECT_FALSE(Shown("Canvas/Next"));
    shop->BtnController("Next");
    EXPECT_EQ(shop->arrayIndex, 5);
    EXPECT_TRUE(Shown("Model_5"));
}

TEST_F(TackleShopTest, BackArrivesAtTheMainMenuAndProceedAsksForLevelSelection) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    Click("Canvas/Proceed");
    EXPECT_TRUE(LeftFor("LevelSelection")) << LogText();
    // Proceed may already have changed the scene, and the Back button exists in the shop, so
    // return there first.
    if (world.activeScene().name != kShop) {
        ASSERT_NO_FATAL_FAILURE(Arrive(kShop));
    }
    Click("Canvas/Back");
    world.Step(kDt);
    EXPECT_EQ(world.activeScene().name, "02_MainMenu");
}

}  // namespace
