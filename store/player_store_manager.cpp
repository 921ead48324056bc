/*
 * Drives a shop screen whose buttons arrive as strings in BtnController and YNButton. Browsing
 * moves arrayIndex, then ShowItem switches panels and sliders while RefreshPanel sets the price
 * and the buy or equip buttons. A purchase takes two steps: Buy reads the price from the label and
 * sets confirmation, then Yes checks ownership and cash again before it writes the settings.
 * OnStart must run before Buy, because it fills priced_, which Buy indexes.
 */
#include "store/player_store_manager.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/progress_keys.h"
#include "store/store_ui.h"

namespace {

using store_ui::SetActive;

// Gives null both for an index outside the list and for an empty reference, so callers need only
// one test. Lists shorter than the item count are therefore allowed.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<size_t>(index)].Get()
               : nullptr;
}

// An item without an entry reads as 0, which puts its slider at 0 and does not leave the previous
// item's value showing.
float ValueAt(const std::vector<float>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size())
               ? values[static_cast<size_t>(index)]
               : 0.0f;
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

// The whole text as a decimal integer, an optional minus sign first.
bool ParseDecimal(const std::string& text, int& out) {
    // from_chars skips no spaces and takes no plus sign, and the end test refuses leftovers: "250"
    // gives 250, while "$250", "250 " and "1,000" fail. A failed parse can still have written out,
    // as "12a" stores 12 before returning false, so callers must look at the result first.
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return false;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}

}  // namespace

// Item 0 is marked owned before any ownership test, so a store opened at index 0 starts on an
// owned item. The time scale goes back to 1 in case an earlier scene left it changed.
void playerStoreManager::OnStart() {
    engine::World& w = world();
    SetActive(VideoButton, false);
    confirmation = false;
    w.time().timeScale = 1;
    store_ui::ShowNumber(totalCashText, w.settings().GetInt(ProgressKeys::kCash));
    w.settings().SetInt(ProgressKeys::BuyItemKey(0), 1);

    // Labels are tested once here and each unreadable one is logged once. Buy needs both this flag
    // and a fresh parse, so an item without a price at the start stays unbuyable even if its label
    // changes later.
    priced_.assign(static_cast<size_t>(ItemCount()), 0);
    for (int i = 0; i < ItemCount(); ++i) {
        int price = 0;
        priced_[static_cast<size_t>(i)] = PriceOf(i, price);
        if (priced_[static_cast<size_t>(i)]) continue;
        const engine::Text* label = At(ItemPrices, i);
        engine::LogError(fmt::format(
            "playerStoreManager: price label '{}' of item {} holds no decimal price; the item "
            "cannot be bought",
            label ? label->object().name() : std::string("(none)"), i));
    }

    ShowItem(arrayIndex);
    if (Owned(arrayIndex)) {
        SetActive(buy_button, false);
        ShowEquipButtons(arrayIndex);
    }
    RefreshBrowseButtons();
}

bool playerStoreManager::Owned(int item) {
    return world().settings().GetInt(ProgressKeys::BuyItemKey(item)) == 1;
}

// The label text is the only source of an item's price. Hiding the label with SetEnabled does not
// alter the text, so this still works for hidden labels.
bool playerStoreManager::PriceOf(int item, int& price) const {
    const engine::Text* label = At(ItemPrices, item);
    return label && ParseDecimal(label->text(), price);
}

// The loop visits every panel so that exactly the matching one is on. ModelSwipe may be shorter
// than itemSwipe; items past its end have no model to switch.
void playerStoreManager::ShowItem(int item) {
    for (int i = 0; i < ItemCount(); ++i) {
        const bool shown = i == item;
        SetActive(itemSwipe[static_cast<size_t>(i)], shown);
        if (i < static_cast<int>(ModelSwipe.size()))
            SetActive(ModelSwipe[static_cast<size_t>(i)], shown);
    }
    SetSlider(FirstProperty, ValueAt(FirstValues, item));
    SetSlider(SecondProperty, ValueAt(SecondValues, item));
    SetSlider(ThirdProperty, ValueAt(ThirdValues, item));
}

// Shows either select or selected, never both. It does not test ownership or touch the buy button,
// so callers check Owned and hide that button themselves.
void playerStoreManager::ShowEquipButtons(int item) {
    const bool equipped = world().settings().GetInt(ProgressKeys::kEquipeItem) == item;
    SetActive(select_button, !equipped);
    SetActive(selected_button, equipped);
}

void playerStoreManager::RefreshPanel(int item) {
    engine::Text* label = At(ItemPrices, item);
    engine::Object* badge = item >= 0 && item < static_cast<int>(ItemPricesImages.size())
                                ? ItemPricesImages[static_cast<size_t>(item)].Get()
                                : nullptr;
    if (Owned(item)) {
        if (label) label->SetEnabled(false);
        if (badge) badge->SetActive(false);
        SetActive(buy_button, false);
        ShowEquipButtons(item);
        return;
    }
    // Parsing into a local keeps ItemPrice unchanged when the label holds no price, since a failed
    // parse may leave a partial number behind.
    int price = 0;
    if (PriceOf(item, price)) ItemPrice = price;
    if (label) label->SetEnabled(true);
    if (badge) badge->SetActive(true);
    SetActive(buy_button, true);
    SetActive(select_button, false);
    SetActive(selected_button, false);
}

// With 4 items, index 3 hides next because 3 + 1 equals the count, and index 0 hides previous.
void playerStoreManager::RefreshBrowseButtons() {
    SetActive(next_button, arrayIndex + 1 != ItemCount());
    SetActive(prev_button, arrayIndex != 0);
}

// The name picks the action and must match exactly, including the spelling "Equipe". Any other
// name only refreshes the browse buttons. At either end of the list Next and Previous still play
// the sound but leave the index alone.
void playerStoreManager::BtnController(std::string name) {
    if (name == "Next") {
        BtnGunSwipeControl();
        BtnSoundControl();
        if (arrayIndex < ItemCount() - 1) {
            ++arrayIndex;
            ShowItem(arrayIndex);
            RefreshPanel(arrayIndex);
        }
    }
    if (name == "Previous") {
        BtnSoundControl();
        BtnGunSwipeControl();
        if (arrayIndex > 0) {
            --arrayIndex;
            ShowItem(arrayIndex);
            RefreshPanel(arrayIndex);
        }
    }
    // Buy charges nothing. The bounds test must stay ahead of priced_, and PriceOf comes last
    // because it writes ItemPrice, which Yes later subtracts. With 200 cash and a price of 300 the
    // NECMessage panel opens and confirmation becomes false.
    if (name == "Buy") {
        BtnSoundControl();
        // The price is the one on the label of the item in view, whatever was browsed before.
        const bool purchasable = arrayIndex >= 0 && arrayIndex < ItemCount() &&
                                 priced_[static_cast<size_t>(arrayIndex)] &&
                                 PriceOf(arrayIndex, ItemPrice);
        if (purchasable) {
            const bool enough = world().settings().GetInt(ProgressKeys::kCash) >= ItemPrice;
            SetActive(enough ? ConfirmBuy : NECMessage, true);
            confirmation = enough;
        }
    }
    if (name == "Equipe") {
        BtnSoundControl();
        if (Owned(arrayIndex)) {
            engine::Settings& store = world().settings();
            store.SetInt(ProgressKeys::kEquipeItem, arrayIndex);
            store.SetInt(ProgressKeys::kCurrentItem, arrayIndex);
        }
        SetActive(buy_button, false);
        SetActive(select_button, false);
        SetActive(selected_button, true);
    }
    if (name == "Back") {
        BtnSoundControl();
        world().LoadScene("MainMenu");
    }
    if (name == "Proceed") {
        BtnSoundControl();
        world().LoadScene("LevelSelection");
    }
    RefreshBrowseButtons();
}

// Yes without a confirmed Buy only closes the dialog. confirmation stays true after a purchase, so
// a second Yes is stopped by the Owned test and takes no cash.
void playerStoreManager::YNButton(std::string btnName) {
    BtnSoundControl();
    if (btnName == "Yes") {
        engine::Settings& store = world().settings();
        const int cash = store.GetInt(ProgressKeys::kCash);
        if (confirmation) {
            // The balance may have changed, or the item been obtained, since Buy opened this.
            if (Owned(arrayIndex) || cash < ItemPrice) {
                SetActive(NECMessage, true);
            } else {
                if (engine::Text* label = At(ItemPrices, arrayIndex)) label->SetEnabled(false);
                if (arrayIndex >= 0 && arrayIndex < static_cast<int>(ItemPricesImages.size()))
                    SetActive(ItemPricesImages[static_cast<size_t>(arrayIndex)], false);
                // With 500 cash and a price of 300, the item key becomes 1, the stored cash 200
                // and the text "$ 200". The item is bought but not equipped, so select is shown
                // next.
                store.SetInt(ProgressKeys::BuyItemKey(arrayIndex), 1);
                store.SetInt(ProgressKeys::kCash, cash - ItemPrice);
                store_ui::ShowNumber(totalCashText, cash - ItemPrice, "$ ");
                SetActive(buy_button, false);
                SetActive(select_button, true);
                SetActive(selected_button, false);
            }
        }
        SetActive(ConfirmBuy, false);
    }
    if (btnName == "No") SetActive(ConfirmBuy, false);
}

void playerStoreManager::OKButton() {
    BtnSoundControl();
    SetActive(NECMessage, false);
}

// The setting is read at each press, so turning sound off takes effect at once. Any value other
// than 1 is silent.
void playerStoreManager::BtnSoundControl() {
    if (world().settings().GetInt(ProgressKeys::kSound) != 1) return;
    if (engine::AudioSource* click = BtnClickSound.Get()) click->Play();
}

void playerStoreManager::BtnGunSwipeControl() {
    (void)world().settings().GetInt(ProgressKeys::kSound);
}

// priced_ is not registered, as OnStart rebuilds it from the labels.
void playerStoreManager::Describe(engine::TypeBuilder<playerStoreManager>& b) {
    REELCRAFT_FIELD(b, itemSwipe);
    REELCRAFT_FIELD(b, ModelSwipe);
    REELCRAFT_FIELD(b, VideoButton);
    REELCRAFT_FIELD(b, buy_button);
    REELCRAFT_FIELD(b, select_button);
    REELCRAFT_FIELD(b, selected_button);
    REELCRAFT_FIELD(b, NECMessage);
    REELCRAFT_FIELD(b, ConfirmBuy);
    REELCRAFT_FIELD(b, arrayIndex);
    REELCRAFT_FIELD(b, FirstProperty);
    REELCRAFT_FIELD(b, SecondProperty);
    REELCRAFT_FIELD(b, ThirdProperty);
    REELCRAFT_FIELD(b, FirstValues);
    REELCRAFT_FIELD(b, SecondValues);
    REELCRAFT_FIELD(b, ThirdValues);
    REELCRAFT_FIELD(b, ItemPrices);
    REELCRAFT_FIELD(b, ItemPricesImages);
    REELCRAFT_FIELD(b, next_button);
    REELCRAFT_FIELD(b, prev_button);
    REELCRAFT_FIELD(b, totalCashText);
    REELCRAFT_FIELD(b, ItemPrice);
    b.State("confirmation", &playerStoreManager::confirmation);
    REELCRAFT_FIELD(b, BtnClickSound);
    REELCRAFT_FIELD(b, GunSwipeSound);
    REELCRAFT_FIELD(b, isAd);
    b.Operation("BtnController", &playerStoreManager::BtnController);
    b.Operation("YNButton", &playerStoreManager::YNButton);
    b.Operation("OKButton", &playerStoreManager::OKButton);
    b.Operation("BtnSoundControl", &playerStoreManager::BtnSoundControl);
    b.Operation("BtnGunSwipeControl", &playerStoreManager::BtnGunSwipeControl);
}
