/*
 * Turns the live scene into the plain ScreenView the bot decides on. Read looks the scene's
 * components up when the scene serial changes or no fishing system is held, then starts from a
 * blank view and fills it in three passes: dialogs and clock, then fishing and HUD, then the
 * tension meter. A pass whose component is missing returns early and leaves the view's defaults
 * standing. The narrated getters use the same lookups, so they answer for the scene last read.
 * Texts in the view are string_views that own nothing, to be used before the widgets change.
 */
#include "app/autoplay_screen.h"

#include <cctype>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing/float/fishing_float.h"
#include "fishing/loot_data/fishing_loot_data.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/simple_ui_manager.h"
#include "flow/game_manager.h"

namespace app {
namespace {

using Reelcraft::Fishing::FishingSystem;

// Dialogs of the level play manager: 1 complete, 3 failed.
constexpr size_t kCompleteDialog = 1;
constexpr size_t kFailedDialog = 3;

// Null counts as hidden, so failed lookups can be passed straight in.
bool Shown(const engine::Object* object) {
    return object && object->activeInHierarchy();
}

// The result points into the caller's text; nothing is copied.
std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can
    // be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// An empty word is found in every text, even an empty one.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < word.size() && std::tolower(static_cast<unsigned char>(text[i + j])) ==
                                      std::tolower(static_cast<unsigned char>(word[j])))
            ++j;
        if (j == word.size()) return true;
    }
    return false;
}

// What a person reads on a button: its label, else (an unlabelled icon) its object's name.
bool ButtonSays(const engine::Button& button, std::string_view word) {
    const engine::Object& object = button.object();
    if (const auto* label = object.GetComponentInChildren<engine::Text>(true))
        if (ContainsIgnoringCase(label->text(), word)) return true;
    // Reached also when there is a label but it lacks the word, so either the label or the
    // object's name can match.
    return ContainsIgnoringCase(object.name(), word);
}

// The first button of a dialog that says `word` and none of `unless`.
engine::Object* FindButton(const engine::Object* dialog, std::string_view word,
                           std::string_view unless = {}) {
    if (!dialog) return nullptr;
    std::vector<engine::Button*> buttons;
    dialog->GetComponentsInChildren(buttons, true);
    for (engine::Button* button : buttons) {
        if (!ButtonSays(*button, word)) continue;
        // The emptiness test must come first: an empty word matches every button, and each one
        // would be skipped.
        if (!unless.empty() && ButtonSays(*button, unless)) continue;
        return &button->object();
    }
    return nullptr;
}

// The dialog's coin counter: a text whose object is named for the coins.
engine::Text* FindCoinCounter(const engine::Object* dialog) {
    if (!dialog) return nullptr;
    std::vector<engine::Text*> texts;
    dialog->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts)
        if (ContainsIgnoringCase(text->object().name(), "coin")) return text;
    return nullptr;
}

const engine::Object* Dialog(const gameManager& manager, size_t index) {
    // A scene with fewer dialogs gives null, which FindButton, FindCoinCounter and Shown all
    // accept.
    return index < manager.Dialogs.size() ? manager.Dialogs[index].Get() : nullptr;
}

// The shown share of a bar drawn by scaling its object along one axis.
float BarScale(const engine::Object& bar, FillDirection direction) {
    const engine::Vector3 scale = bar.transform().localScale();
    return direction == FillDirection::Horizontal ? scale.x : scale.y;
}

// Compares the middle point with the chord between the ends at the same share of the point count.
// With 5 points the middle is point 2 and t is 0.5; ends at heights 3 and 1 put the chord at 2, so
// a middle point at 1.5 sags 0.5. For 4 points t is 2/3, not one half. A middle point above the
// chord gives a negative sag.
float LineSag(const engine::LineRenderer& line) {
    const int count = line.positionCount();
    // Below three points there is no inner point to hang.
    if (count < 3) return -1;
    const int middle = count / 2;
    const float t = static_cast<float>(middle) / static_cast<float>(count - 1);
    const float chordY = engine::Lerp(line.GetPosition(0).y, line.GetPosition(count - 1).y, t);
    return chordY - line.GetPosition(middle).y;
}

std::string_view TierName(Reelcraft::Fishing::LootData::LootTier tier) {
    using Reelcraft::Fishing::LootData::LootTier;
    switch (tier) {
        case LootTier::Common:
            return "Common";
        case LootTier::Uncommon:
            return "Uncommon";
        case LootTier::Rare:
            return "Rare";
        case LootTier::Epic:
            return "Epic";
        case LootTier::Legendary:
            return "Legendary";
    }
    // Reached only by a value outside the cases above; the label then has no tier.
    return "";
}

}  // namespace

// "Pike | Rare | Big" gives name "Pike" and tier "Rare"; whatever follows the second bar is
// dropped. Both parts are views into the given text.
LootLabel ParseLootText(std::string_view text) {
    LootLabel label;
    const size_t first = text.find('|');
    // Without a bar, first is npos and substr takes the whole text as the name.
    label.name = Trim(text.substr(0, first));
    if (first == std::string_view::npos) return label;
    std::string_view rest = text.substr(first + 1);
    label.tier = Trim(rest.substr(0, rest.find('|')));
    return label;
}

// Skips everything before the first digit, then passes over commas, dots and spaces as digit
// grouping: "1,250" gives 1250 and "7X" gives 7. A dot is never a decimal point, so "1.5" reads as
// 15.
int64_t ParseShownNumber(std::string_view text) {
    int64_t value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
        } else if (digits && c != ',' && c != '.' && c != ' ') {
            break;  // "120 / 300": the first number is the count
        }
    }
    return digits ? value : -1;
}

// "02:35" gives 2 * 60 + 35 = 155, and "01:05 left" gives 65, as the number parser stops at the
// first letter after the digits.
int ClockSecondsLeft(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return -1;
    const int64_t minutes = ParseShownNumber(text.substr(0, colon));
    const int64_t seconds = ParseShownNumber(text.substr(colon + 1));
    // A side without digits makes the whole text no clock, rather than a 0 that ReadFlow would
    // take for time up.
    if (minutes < 0 || seconds < 0) return -1;
    return static_cast<int>(minutes * 60 + seconds);
}

const ScreenView& ScreenReader::Read(engine::World& world) {
    // While no fishing system is found the lookup runs again on each call, so one that appears
    // later in the same scene is still picked up.
    if (found_.sceneSerial != world.activeScene().serial || !found_.fishing) FindEverything(world);
    // Starting from defaults keeps last frame's dialogs, float or meter from lingering, since the
    // passes write only what they find. The returned reference is to this member, so the next Read
    // overwrites it.
    view_ = ScreenView{};
    view_.sceneSerial = found_.sceneSerial;
    ReadFlow();
    ReadFishing();
    ReadMeter();
    return view_;
}

void ScreenReader::FindEverything(engine::World& world) {
    found_ = Found{};
    found_.sceneSerial = world.activeScene().serial;
    found_.fishing = FishingSystem::instance;
    if (!found_.fishing) found_.fishing = world.FindObjectOfType<FishingSystem>();
    found_.hud = world.FindObjectOfType<SimpleUIManager>();
    found_.meter = ImageFillController::instance;
    if (!found_.meter) found_.meter = world.FindObjectOfType<ImageFillController>();
    found_.manager = gameManager::instance;
    if (!found_.manager) found_.manager = world.FindObjectOfType<gameManager>();
    if (const gameManager* manager = found_.manager.Get()) {
        const engine::Object* complete = Dialog(*manager, kCompleteDialog);
        // Leaves out a claim button that also mentions video, so the bot gets the plain claim.
        found_.claim = FindButton(complete, "claim", "video");
        found_.next = FindButton(complete, "next");
        found_.retry = FindButton(Dialog(*manager, kFailedDialog), "retry");
        found_.dialogCoins = FindCoinCounter(complete);
    }
}

void ScreenReader::ReadFlow() {
    const gameManager* manager = found_.manager.Get();
    // Without a manager, hasLevelFlow stays false and playing keeps its default of true.
    if (!manager) return;
    view_.hasLevelFlow = true;
    view_.levelNumber = manager->LevelNumber + 1;
    view_.completeShown = Shown(Dialog(*manager, kCompleteDialog));
    view_.failedShown = Shown(Dialog(*manager, kFailedDialog));
    view_.loadingShown = Shown(manager->Loading.Get());
    // Needs both a clear screen and the manager's own playing status.
    view_.playing = !view_.completeShown && !view_.failedShown && !view_.loadingShown &&
                    manager->gameStatus == GameStatus::GamePlaying;
    if (view_.completeShown) {
        // The button was found at lookup time; whether it is up is checked anew each frame, so a
        // non-null pointer in the view means it is showing.
        if (engine::Object* claim = found_.claim.Get(); Shown(claim)) view_.claimButton = claim;
        if (engine::Object* next = found_.next.Get(); Shown(next)) view_.nextButton = next;
    }
    if (view_.failedShown)
        if (engine::Object* retry = found_.retry.Get(); Shown(retry)) view_.retryButton = retry;

    const engine::Text* coins = found_.dialogCoins.Get();
    // The dialog's own counter is read only while it is visible; otherwise the manager's counter
    // is used, shown or not.
    if (!view_.completeShown || !coins || !Shown(&coins->object())) coins = manager->CoinTxt.Get();
    if (coins) view_.coins = coins->text();
    if (const engine::Text* clock = manager->gamePlayTime.Get(); clock && Shown(&clock->object())) {
        view_.clockShown = true;
        // An unreadable clock parses as -1, so it does not count as time up.
        view_.timeUp = ClockSecondsLeft(clock->text()) == 0;
    }
}

void ScreenReader::ReadFishing() {
    const FishingSystem* system = found_.fishing.Get();
    if (!system) return;
    if (const SimpleUIManager* hud = found_.hud.Get()) {
        if (const engine::Text* loot = hud->_lootInfoText.Get(); loot && Shown(&loot->object()))
            view_.lootText = loot->text();
        // The bar and the object holding it must both be active, or lineLoad stays -1.
        const FishingLineLoadBar& load = hud->_fishingLineLoadBar;
        if (const engine::Object* bar = load._loadBar.Get();
            bar && Shown(load._UIObject.Get()) && Shown(bar))
            view_.lineLoad = BarScale(*bar, load._fillDirection);
    }
    const Reelcraft::Fishing::Rod::FishingRod* rod = system->_fishingRod.Get();
    if (!rod) return;
    // Line state is read before the float check, so a broken line is reported even when no float
    // is out.
    view_.lineBroken = rod->_lineStatus._isLineBroken;
    if (const auto* line = rod->object().GetComponent<engine::LineRenderer>())
        view_.lineSag = LineSag(*line);
    const engine::Object* fishingFloat = rod->_fishingFloat.Get();
    if (!Shown(fishingFloat)) return;
    view_.floatShown = true;
    view_.floatPosition = fishingFloat->transform().position();
    // The fishing system's own position stands for the angler's.
    view_.floatDistance = engine::Distance(view_.floatPosition, system->transform().position());
    if (const auto* floating =
            fishingFloat->GetComponent<Reelcraft::Fishing::Float::FishingFloat>())
        view_.floatOnWater = floating->waterObject() != nullptr;
}

void ScreenReader::ReadMeter() {
    const ImageFillController* meter = found_.meter.Get();
    if (!meter) return;
    const engine::Object* container = meter->FillContainer.Get();
    const engine::Image* bar = meter->image.Get();
    if (!bar) return;
    // Set before the visibility test, so that a hidden meter can be told from a scene that has
    // none.
    view_.meter.present = true;
    // The container is optional: only one that exists and is hidden hides the meter.
    if (!Shown(&bar->object()) || (container && !Shown(container))) return;
    view_.meter.shown = true;
    view_.meter.fill = bar->fillAmount();

    if (const engine::Text* combo = meter->ComboText.Get(); combo && Shown(&combo->object())) {
        const int64_t shown = ParseShownNumber(combo->text());
        view_.combo = shown < 0 ? -1 : static_cast<int>(shown);
    }

    // The zone as drawn over the bar, measured from the side the bar fills from.
    const engine::Image* zone = meter->zoneImage();
    const engine::RectTransform* barRect = bar->rectTransform();
    const engine::RectTransform* zoneRect = zone ? zone->rectTransform() : nullptr;
    // With no zone drawn, the limits keep their defaults of 0 and 1, and the whole bar counts as
    // the zone.
    if (!zoneRect || !barRect || !Shown(&zone->object())) return;
    const engine::Rect barOnScreen = barRect->screenRect();
    const engine::Rect zoneOnScreen = zoneRect->screenRect();
    // Guards the divisions below against a bar with no width.
    if (barOnScreen.width <= 0) return;
    // A bar from x 100 to 300 with a zone from 150 to 200 gives 0.25 to 0.5. Nothing is clamped,
    // so a zone reaching past the bar gives values below 0 or above 1.
    float zoneMin = (zoneOnScreen.xMin() - barOnScreen.xMin()) / barOnScreen.width;
    float zoneMax = (zoneOnScreen.xMax() - barOnScreen.xMin()) / barOnScreen.width;
    if (bar->type == engine::ImageType::Filled &&
        bar->fillMethod == engine::FillMethod::Horizontal && bar->fillOrigin == 1) {
        // For a bar filling from the right the limits mirror and trade places: 0.25 to 0.5 becomes
        // 0.5 to 0.75. The new minimum is held aside because the old one is still needed for the
        // new maximum.
        const float fromRight = 1 - zoneMax;
        zoneMax = 1 - zoneMin;
        zoneMin = fromRight;
    }
    view_.meter.zoneMin = zoneMin;
    view_.meter.zoneMax = zoneMax;
}

// Reads the game's own loot data instead of the HUD. The label is empty when nothing is hooked,
// and its name is a view that is good only as long as the loot data is.
LootLabel ScreenReader::NarratedLootLabel() const {
    const FishingSystem* system = found_.fishing.Get();
    const auto* loot = system ? system->_advanced._caughtLootData.get() : nullptr;
    if (!loot) return {};
    return {loot->_lootName, TierName(loot->_lootTier)};
}

// Gives 0 when no fishing system is held, as before the first Read.
float ScreenReader::NarratedLootWeight() const {
    const FishingSystem* system = found_.fishing.Get();
    return system ? system->_advanced._lootWeight : 0.0f;
}

}  // namespace app
