// The stores on broken or outdated content: small scenes written for the case, and stored
// values from an older build of the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/ui/button.h"
#include "store/player_store_manager.h"
#include "store/wolf_selection.h"
#include "tests/store_test_rig.h"

namespace {

namespace fs = std::filesystem;
using store_testing::kDt;

// Two of the tests write a small JSON scene to a temporary file, load it and run one frame, then
// call the store's methods directly and check the stored keys, the dialogs and the log. The third
// writes no file: it loads the real gameplay scene with a stored rod number that the scene has no
// model for. Stored values are set before the load, so the first frame already works with them.
class StoreContentFaults : public store_testing::StoreScreen {
protected:
    // One file per process and test: ctest runs tests of this binary side by side.
    fs::path file = fs::temp_directory_path() /
                    ("reelcraft_store_fault_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // Removing a file that was never written is no error, so a test without a fixture may end here
    // too.
    ~StoreContentFaults() override { fs::remove(file); }

    // Takes the scene's root objects as comma-separated JSON without the enclosing brackets. The
    // stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before the loader reads it.
    void LoadFixture(const std::string& objects, int buildIndex) {
        std::ofstream(file) << R"({"objects": [)" << objects << "]}";
        ASSERT_TRUE(world.LoadSceneFile(file, "fault", buildIndex)) << LogText();
        world.Step(kDt);
    }
};

// "0" is a valid price, while "12a" merely starts with digits. Both dialogs start inactive, so one
// that shows later was opened by the shop.
constexpr const char* kPanel =
    R"({"id": "canvas", "layer": "UI", "components": [{"type": "Canvas"}],
  "children": [
    {"id": "a", "layer": "UI", "components": [{"type": "RectTransform"}]},
    {"id": "b", "layer": "UI", "components": [{"type": "RectTransform"}]},
    {"id": "price_a", "name": "PriceA", "layer": "UI", "components": [{"type": "RectTransform"},
      {"type": "Text", "fields": {"text": "0"}}]},
    {"id": "price_b", "name": "PriceB", "layer": "UI", "components": [{"type": "RectTransform"},
      {"type": "Text", "fields": {"text": "12a"}}]},
    {"id": "confirm", "active": false, "layer": "UI", "components": [{"type": "RectTransform"}]},
    {"id": "nec", "active": false, "layer": "UI", "components": [{"type": "RectTransform"}]}
  ]},
  {"id": "shop", "components": [{"type": "playerStoreManager", "fields": {
    "itemSwipe": [{"ref": "a"}, {"ref": "b"}],
    "ItemPrices": [{"ref": "price_a"}, {"ref": "price_b"}],
    "ConfirmBuy": {"ref": "confirm"}, "NECMessage": {"ref": "nec"}}}]})";

// Reading "12a" as 12 would let 1000 coins buy the item and leave 988. The label has to be
// rejected whole, with one error that names it.
TEST_F(StoreContentFaults, APriceLabelWithoutANumberMakesItsItemUnsold) {
    world.settings().SetInt("Cash", 1000);
    ASSERT_NO_FATAL_FAILURE(LoadFixture(kPanel, 2));
    EXPECT_EQ(Lines(engine::LogLevel::Error), 1) << LogText();
    EXPECT_TRUE(Logged("'PriceB'")) << LogText();
    auto* shop = ComponentAt<playerStoreManager>("shop");
    shop->BtnController("Next");
    shop->BtnController("Buy");
    EXPECT_FALSE(Shown("canvas/confirm"));
    EXPECT_FALSE(Shown("canvas/nec"));
    // Yes arrives with no dialog open and must neither charge nor grant the item.
    shop->YNButton("Yes");
    EXPECT_EQ(Stored("Cash"), 1000);
    EXPECT_EQ(Stored("BuyItem_1"), 0);
}

// The scene asks for 6 items but describes 2, so the last index is 1: the first Next goes from 0
// to 1 and the second stays there. Without the limit, browsing would index past the specs.
TEST_F(StoreContentFaults, TheRodStoreShowsNoMoreItemsThanItsSpecsDescribe) {
    ASSERT_NO_FATAL_FAILURE(LoadFixture(R"(
      {"id": "canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
        {"id": "next", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button"}]}]},
      {"id": "store", "components": [{"type": "WolfSelection", "fields": {
        "Items": 6, "nextButton": {"ref": "next"},
        "ModelSpecs": [{"Name": "A"}, {"Name": "B", "UnlockScenerio": "Coins", "Price": 5}]}}]})",
                                        0));
    WolfSelection* store = WolfSelection::instance.Get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->ItemCount(), 2);
    store->Next();
    store->Next();
    store->Buy();
    store->Yes();
    EXPECT_EQ(store->arrayIndex, 1);
    EXPECT_FALSE(Find("canvas/next")->GetComponent<engine::Button>()->IsInteractable());
    // The scene stands first in the build order: there is nothing before it.
    store->Back_Scene();
    EXPECT_FALSE(world.HasPendingLoad());
    EXPECT_EQ(Problems(), 0) << LogText();
}

// The rods are numbered 0 to 5, so 9 matches none. Every rod must stay hidden, and a single
// warning carries the stored value.
TEST_F(StoreContentFaults, AnEquippedRodTheGameplaySceneLacksShowsNoRod) {
    world.settings().SetInt("EquipedItem", 9);
    world.settings().SetInt("SceneNumber", 1);
    ASSERT_TRUE(world.LoadSceneNow("08_GamePlay")) << LogText();
    world.Step(kDt);
    for (int rod = 0; rod < 6; ++rod)
        EXPECT_FALSE(Shown("Angler/Rod/Rod_" + std::to_string(rod))) << rod;
    EXPECT_EQ(Lines(engine::LogLevel::Warning), 1) << LogText();
    EXPECT_TRUE(Logged("EquipedItem 9")) << LogText();
}

}  // namespace
