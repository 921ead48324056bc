#pragma once
// The autoplay bot's eyes and habits on the screens around the levels: the buttons a person can
// press (shown, taking clicks, found by their labels) and the texts shown, and which of them a
// newcomer presses on each screen, from the first launch to the level selection and back out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app {

struct ShownButton {
    engine::Object* object = nullptr;
    std::string label;      // its text, else (an unlabelled icon) its object's name
    bool onScreen = false;  // a touch control, pressed by a tap on its rectangle
};

struct MenuView {
    std::string scene;
    std::vector<ShownButton> buttons;  // shown and taking clicks, in scene order
    std::vector<std::string> texts;    // every shown non-empty text, in scene order
};

// Reads the active scene's shown buttons and texts (what is drawn, nothing behind it).
void ReadMenu(engine::World& world, MenuView& view);

// The shown button whose label is `label` (ignoring case and spaces at the ends); null when none.
const ShownButton* FindLabelled(const MenuView& view, std::string_view label);
// The shown button whose label contains `word`, ignoring case; null when none.
const ShownButton* FindLabelContaining(const MenuView& view, std::string_view word);
bool TextShown(const MenuView& view, std::string_view text);

// "Tip 2 of 3" read as {2, 3}; {0, 0} when no such counter is shown.
struct Counter {
    int at = 0;
    int of = 0;
};
Counter ShownCounter(const MenuView& view);

// What the bot does next on a menu screen.
struct MenuChoice {
    const ShownButton* press = nullptr;  // null: wait
    std::string note;                    // a timeline line to go with it; may be empty
    // What the player learns once the press went through (a press on a covered button does
    // not); may be empty.
    std::function<void()> pressed;
};

class MenuPlayer {
public:
    // A new scene is shown: forget what was pressed on the last one.
    void SceneChanged();
    // `leaving`: the levels asked for are done, so the main menu's way is Exit.
    MenuChoice Choose(const MenuView& view, bool leaving);

    // The tackle shop's price labels as read while browsing, e.g. "0, 200, 450".
    const std::string& pricesSeen() const { return prices_; }
    // The rods' prices in the shop's order, as read there; empty before the shop was seen.
    const std::vector<int>& rodPrices() const { return rodPrices_; }
    // The cheapest rod sold for coins that is not bought yet, as an index into rodPrices();
    // -1 when none is left.
    int CheapestRodToBuy() const;
    // Go to the rod store for this rod (an index into rodPrices()); -1: no shopping.
    void ShopFor(int rod) {
        shoppingFor_ = rod;
        bought_ = false;
    }
    int shoppingFor() const { return shoppingFor_; }
    // Set once the rod store confirmed the purchase; cleared by the next ShopFor.
    bool bought() const { return bought_; }
    int purchases() const { return purchases_; }

private:
    MenuChoice Splash(const MenuView& view);
    MenuChoice MainMenu(const MenuView& view, bool leaving);
    MenuChoice ModeSelection(const MenuView& view);
    MenuChoice Tips(const MenuView& view);
    MenuChoice TackleShop(const MenuView& view);
    MenuChoice LevelSelection(const MenuView& view);
    MenuChoice RodStore(const MenuView& view);
    void ReadPrices();
    MenuChoice Press(const MenuView& view, std::string_view label, std::string note = {});

    int pressesHere_ = 0;
    bool modeChosen_ = false;
    bool exitAsked_ = false;
    Counter lastTip_;
    bool tipNextLeftItAsItWas_ = false;
    int shopBrowsed_ = 0;
    std::vector<std::string> shopSeen_;          // each rod's shown texts, browsing once round
    std::vector<std::vector<int>> shopNumbers_;  // and the numbers among them
    std::string prices_;
    std::vector<int> rodPrices_;
    std::vector<bool> rodOwned_;
    int shoppingFor_ = -1;
    bool bought_ = false;
    int storeBrowsed_ = 0;
    bool leftStore_ = false;
    int purchases_ = 0;
};

}  // namespace app
