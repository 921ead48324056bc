/*
 * Reads the shown controls and texts into a MenuView and picks from it the one control to press
 * next. MenuPlayer presses nothing itself: Choose returns a MenuChoice, and the player's progress
 * mostly moves on in that choice's `pressed` callback, which the caller runs after the press went
 * through. A refused press is therefore simply offered again on the next call. SceneChanged has to
 * be called for each new scene before Choose, while the rod prices and the shopping errand live on
 * across scenes.
 */
#include "app/autoplay_menus.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "app/autoplay_screen.h"
#include "engine/runtime/world.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// Browsing the tackle shop stops after this many turns even if the rods never come round again.
constexpr int kShopBrowseLimit = 8;

std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char, which bytes outside ASCII
    // can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    // The bound is written as a sum so that it cannot wrap below zero. An empty word matches at
    // the first position.
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (SameIgnoringCase(text.substr(i, word.size()), word)) return true;
    return false;
}

bool Shown(const engine::Object& object) {
    return object.activeInHierarchy();
}

// The label a person reads on a control: its first shown non-empty text.
std::string LabelOf(const engine::Object& object) {
    std::vector<engine::Text*> texts;
    object.GetComponentsInChildren(texts, false);
    for (const engine::Text* text : texts) {
        const std::string_view shown = Trim(text->text());
        if (!shown.empty() && Shown(text->object())) return std::string(shown);
    }
    return object.name();
}

bool IsNumber(std::string_view text) {
    // Digits only: "350" passes, while "1,200", "-5" and the empty string do not.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Rebuilds the view from nothing, which ends the life of the previous ShownButtons: a pointer got
// from FindLabelled or a MenuChoice must be used before the next read. Selectables go in ahead of
// the touch controls, so a lookup that returns its first match prefers them.
void ReadMenu(engine::World& world, MenuView& view) {
    view.scene = world.activeScene().name;
    view.buttons.clear();
    view.texts.clear();
    std::vector<engine::Selectable*> selectables;
    world.FindObjectsOfType(selectables);
    for (engine::Selectable* selectable : selectables) {
        // LevelSelection relies on this filter: a level button that is not interactable never
        // reaches the view, so it cannot be taken for an open level.
        if (!selectable->enabled() || !selectable->IsInteractable() || !Shown(selectable->object()))
            continue;
        view.buttons.push_back({&selectable->object(), LabelOf(selectable->object()), false});
    }
    std::vector<engine::OnScreenButton*> controls;
    world.FindObjectsOfType(controls);
    for (engine::OnScreenButton* control : controls) {
        if (!control->enabled() || !Shown(control->object())) continue;
        view.buttons.push_back({&control->object(), LabelOf(control->object()), true});
    }
    std::vector<engine::Text*> texts;
    world.FindObjectsOfType(texts);
    for (const engine::Text* text : texts) {
        const std::string_view shown = Trim(text->text());
        if (!shown.empty() && text->enabled() && Shown(text->object()))
            view.texts.emplace_back(shown);
    }
}

// Only the button's side is trimmed, so a `label` passed with spaces at its ends never matches.
const ShownButton* FindLabelled(const MenuView& view, std::string_view label) {
    for (const ShownButton& button : view.buttons)
        if (SameIgnoringCase(Trim(button.label), label)) return &button;
    return nullptr;
}

const ShownButton* FindLabelContaining(const MenuView& view, std::string_view word) {
    for (const ShownButton& button : view.buttons)
        if (ContainsIgnoringCase(button.label, word)) return &button;
    return nullptr;
}

bool TextShown(const MenuView& view, std::string_view text) {
    return std::any_of(view.texts.begin(), view.texts.end(),
                       [&](const std::string& shown) { return SameIgnoringCase(shown, text); });
}

Counter ShownCounter(const MenuView& view) {
    for (const std::string& text : view.texts) {
        const size_t of = text.find(" of ");
        if (of == std::string::npos) continue;
        const int64_t at = ParseShownNumber(text.substr(0, of));
        const int64_t total = ParseShownNumber(text.substr(of + 4));
        // Texts that do not give 1 <= at <= total are passed over and the search goes on, so a
        // sentence that happens to hold " of " need not hide the real counter.
        if (at > 0 && total >= at) return {static_cast<int>(at), static_cast<int>(total)};
    }
    return {};
}

// The prices, the owned rods and the shopping errand are left alone on purpose: they are set in
// one scene and used in a later one. Only progress within a single screen is reset.
void MenuPlayer::SceneChanged() {
    pressesHere_ = 0;
    modeChosen_ = false;
    exitAsked_ = false;
    lastTip_ = {};
    tipNextLeftItAsItWas_ = false;
    shopBrowsed_ = 0;
    shopSeen_.clear();
    shopNumbers_.clear();
    storeBrowsed_ = 0;
    leftStore_ = false;
}

MenuChoice MenuPlayer::Choose(const MenuView& view, bool leaving) {
    // A prompt to rate the game is answered the same way on every screen.
    if (const ShownButton* notNow = FindLabelled(view, "Not now")) return {notNow, {}, {}};
    const std::string& scene = view.scene;
    if (scene == "01_Splash") return Splash(view);
    if (scene == "02_MainMenu") return MainMenu(view, leaving);
    if (scene == "ModeSelection") return ModeSelection(view);
    if (scene == "04_Horse Selection") return Press(view, "Next");
    if (scene == "HowToPlay") return Tips(view);
    if (scene == "TackleShop") return TackleShop(view);
    if (scene == "LevelSelection") return LevelSelection(view);
    if (scene == "03_RodSelection") return RodStore(view);
    return {};
}

// Gives an empty choice when the button is not shown. Callers may still attach a `pressed`
// callback to it, as that is run only for a choice that has a button.
MenuChoice MenuPlayer::Press(const MenuView& view, std::string_view label, std::string note) {
    const ShownButton* button = FindLabelled(view, label);
    if (!button) return {};
    return {button, std::move(note), {}};
}

MenuChoice MenuPlayer::Splash(const MenuView& view) {
    // The demo: its tap button once it shows, then Next on its popup (not Watch again).
    if (pressesHere_ == 0) {
        MenuChoice tap = Press(view, "Tap here");
        tap.pressed = [this] { ++pressesHere_; };
        return tap;
    }
    return Press(view, "Next");
}

MenuChoice MenuPlayer::MainMenu(const MenuView& view, bool leaving) {
    if (MenuChoice agree = Press(view, "I agree"); agree.press) return agree;
    if (!leaving) return Press(view, "Play");
    // Exit asks for confirmation, so after its press went through only Yes is looked for until the
    // scene changes.
    if (exitAsked_) return Press(view, "Yes");
    MenuChoice exit = Press(view, "Exit");
    exit.pressed = [this] { exitAsked_ = true; };
    return exit;
}

MenuChoice MenuPlayer::ModeSelection(const MenuView& view) {
    if (!modeChosen_) {
        MenuChoice fishing = Press(view, "Fishing");
        fishing.pressed = [this] { modeChosen_ = true; };
        return fishing;
    }
    return Press(view, "Play");
}

MenuChoice MenuPlayer::Tips(const MenuView& view) {
    // Next until a press leaves the tip where it was, then Let's go.
    const Counter tip = ShownCounter(view);
    // Next on the last tip changes nothing: after a press at 3 of 3 the counter still reads 3 of
    // 3, and the flag is set. The press count is needed because without a counter both sides are
    // {0, 0}, which would otherwise skip Next before it was tried once.
    if (pressesHere_ > 0 && tip.at == lastTip_.at && tip.at == tip.of) tipNextLeftItAsItWas_ = true;
    if (!tipNextLeftItAsItWas_) {
        MenuChoice next = Press(view, "Next");
        if (next.press) {
            next.pressed = [this, tip] {
                lastTip_ = tip;
                ++pressesHere_;
            };
            return next;
        }
    }
    return Press(view, "Let's go");
}

MenuChoice MenuPlayer::TackleShop(const MenuView& view) {
    // Browses the rods once round, reading the prices shown, then goes on.
    std::string shown;
    std::vector<int> numbers;
    for (const std::string& text : view.texts) {
        shown += text + "\n";
        if (IsNumber(text)) numbers.push_back(static_cast<int>(ParseShownNumber(text)));
    }
    // The joined texts serve as the rod's identity. With rods A, B and C, a press of > on each
    // records all three, and seeing A's texts again ends the round.
    const bool roundOnce = !shopSeen_.empty() && shown == shopSeen_.front();
    if (!roundOnce && shopBrowsed_ < kShopBrowseLimit) {
        if (const ShownButton* next = FindLabelled(view, ">")) {
            MenuChoice browse{next, {}, {}};
            // Copies are captured because the callback runs after this method has returned and its
            // locals are gone.
            browse.pressed = [this, shown, numbers] {
                if (shopSeen_.empty() || shopSeen_.back() != shown) {
                    shopSeen_.push_back(shown);
                    shopNumbers_.push_back(numbers);
                }
                ++shopBrowsed_;
            };
            return browse;
        }
    }
    // Reached with nothing recorded when there is no > button. ReadPrices takes the front of the
    // list, so it needs at least this one rod.
    if (shopSeen_.empty()) {
        shopSeen_.push_back(shown);
        shopNumbers_.push_back(numbers);
    }
    ReadPrices();
    return Press(view, "Proceed",
                 prices_.empty() ? std::string() : fmt::format("tackle shop prices: {}", prices_));
}

// Works out one price per recorded rod. For the numbers {500, 0}, {500, 200} and {500, 450} the
// common part is {500}, which leaves "0, 200, 450".
void MenuPlayer::ReadPrices() {
    // The coin counter shows on every rod alike; what is left on each is its price.
    std::vector<int> common = shopNumbers_.front();
    for (const std::vector<int>& numbers : shopNumbers_) {
        std::vector<int> kept;
        for (const int n : common) {
            // Counts matter, not just presence: a number is kept as many times as every rod shows
            // it. With 200 coins and a rod costing 200, that rod shows 200 twice, but only one of
            // them is common and the other stays as the price.
            const auto seen = std::count(numbers.begin(), numbers.end(), n);
            if (std::count(kept.begin(), kept.end(), n) < seen) kept.push_back(n);
        }
        common = kept;
    }
    if (shopNumbers_.size() < 2) common.clear();  // one rod: no telling the counter apart
    std::vector<int> prices;
    // Taken by value, since the loop erases from it and shopNumbers_ must stay as read.
    for (std::vector<int> numbers : shopNumbers_) {
        for (const int n : common)
            if (auto at = std::find(numbers.begin(), numbers.end(), n); at != numbers.end())
                numbers.erase(at);
        // A rod with no number left counts as 0, which CheapestRodToBuy skips.
        prices.push_back(numbers.empty() ? 0 : numbers.front());
    }
    // Filled on the first visit only, so the indices stay valid and purchases are not forgotten
    // when the shop is seen again. The text in prices_ is rebuilt on each visit.
    if (rodPrices_.empty()) {
        rodPrices_ = prices;
        // A rod for no coins is the starter or one unlocked by a video: not for buying.
        rodOwned_.assign(rodPrices_.size(), false);
    }
    prices_.clear();
    for (const int price : prices) prices_ += (prices_.empty() ? "" : ", ") + std::to_string(price);
}

int MenuPlayer::CheapestRodToBuy() const {
    int best = -1;
    for (size_t i = 0; i < rodPrices_.size(); ++i) {
        if (rodPrices_[i] <= 0 || rodOwned_[i]) continue;
        // The strict comparison keeps the earlier rod on a tie. Prices {0, 450, 200} give index 2,
        // and once that rod is owned, index 1.
        if (best < 0 || rodPrices_[i] < rodPrices_[best]) best = static_cast<int>(i);
    }
    return best;
}

// Takes one step per call, with the state carried between calls by storeBrowsed_, bought_ and
// leftStore_. The checks run from the last step back to the first, so an open prompt is answered
// before browsing or Buy is considered.
MenuChoice MenuPlayer::RodStore(const MenuView& view) {
    // Browses to the rod, buys it (Buy, Yes, OK) and selects it.
    if (leftStore_) return {};
    if (shoppingFor_ < 0) return Press(view, "Back");
    if (bought_) {
        if (MenuChoice ok = Press(view, "OK"); ok.press) return ok;
        MenuChoice select = Press(view, "Select");
        select.pressed = [this] {
            leftStore_ = true;
            shoppingFor_ = -1;
        };
        return select;
    }
    // The note reads rodPrices_ even if Yes is not shown, so the check for a negative shoppingFor_
    // has to come first.
    if (MenuChoice yes = Press(
            view, "Yes", fmt::format("buying the rod for {} coins", rodPrices_[shoppingFor_]));
        yes.press) {
        yes.pressed = [this] {
            bought_ = true;
            rodOwned_[shoppingFor_] = true;
            ++purchases_;
        };
        return yes;
    }
    // Rod 2 takes two presses of >. This counts on the store opening at the first rod and listing
    // the rods in the tackle shop's order.
    if (storeBrowsed_ < shoppingFor_) {
        MenuChoice next = Press(view, ">");
        next.pressed = [this] { ++storeBrowsed_; };
        return next;
    }
    return Press(view, "Buy");
}

MenuChoice MenuPlayer::LevelSelection(const MenuView& view) {
    // The highest level whose button is unlocked (takes clicks).
    const ShownButton* best = nullptr;
    // Starting from 0 means a button labelled 0 is never chosen; labels 1, 3 and 2 give level 3.
    int64_t bestLevel = 0;
    for (const ShownButton& button : view.buttons) {
        if (!IsNumber(Trim(button.label))) continue;
        const int64_t level = ParseShownNumber(button.label);
        if (level > bestLevel) {
            bestLevel = level;
            best = &button;
        }
    }
    if (!best) return {};
    return {best, fmt::format("level selection: level {} is the highest open", bestLevel), {}};
}

}  // namespace app
