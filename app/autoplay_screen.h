#pragma once
// What the autoplay bot sees: the HUD, the tension meter, the float, the dialogs. The reader is
// the only part of the bot that touches game components, and it reads only what is drawn (active
// objects, texts, fill amounts, widget rectangles), never the rules behind them.
#include <cstdint>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine
namespace Reelcraft::Fishing {
class FishingSystem;
}
class ImageFillController;
class SimpleUIManager;
class gameManager;

namespace app {

// The tension meter as drawn: the bar's fill and the green zone laid over it, both as fractions
// of the bar's width.
struct MeterView {
    bool present = false;  // the scene has a meter, shown or not
    bool shown = false;
    float fill = 0;
    float zoneMin = 0;
    float zoneMax = 1;
};

struct ScreenView {
    int sceneSerial = 0;
    // The scene runs levels: a level play manager with its dialogs.
    bool hasLevelFlow = false;
    // The level's number as the game counts it (from 1); 0 without level flow.
    int levelNumber = 0;
    bool playing = true;  // no dialog and no loading screen up; time is running
    bool completeShown = false;
    bool failedShown = false;
    bool loadingShown = false;
    engine::Object* claimButton = nullptr;  // the complete dialog's reward claim, while shown
    engine::Object* nextButton = nullptr;   // shown in the complete dialog
    engine::Object* retryButton = nullptr;  // shown in the failed dialog
    std::string_view coins;                 // the coin counter as shown; empty when none

    bool floatShown = false;
    bool floatOnWater = false;
    engine::Vector3 floatPosition{0, 0, 0};
    float floatDistance = 0;  // from the angler
    bool lineBroken = false;  // the line is gone from the rod
    // How far the drawn line's middle hangs below the straight line from rod tip to float, in
    // metres; -1 when no line is drawn.
    float lineSag = -1;
    std::string_view lootText;  // the HUD's "name | tier | description" line while a loot is on
    MeterView meter;
    int combo = -1;  // the combo count shown ("7X"), -1 when none is shown
    // The HUD's line-load bar, 0 to 1; -1 when not shown.
    float lineLoad = -1;
    // The level's clock is shown, and shows no time left.
    bool clockShown = false;
    bool timeUp = false;
};

// The HUD's loot line split into its parts.
struct LootLabel {
    std::string_view name;
    std::string_view tier;
};
LootLabel ParseLootText(std::string_view text);

// The number shown in a counter such as "1,250" or "Coins: 300"; -1 when it shows none.
int64_t ParseShownNumber(std::string_view text);

// Whole seconds left on a clock shown as "MM:SS" (anything may follow); -1 when it is no clock.
int ClockSecondsLeft(std::string_view text);

class ScreenReader {
public:
    // Reads this frame's screen; what the reader keeps between frames is only where to look.
    const ScreenView& Read(engine::World& world);
    // The hooked loot's weight, for the timeline only: no HUD shows it and the bot never acts on
    // it.
    float NarratedLootWeight() const;
    // The hooked loot's name and tier, for the timeline when the HUD shows no loot line.
    LootLabel NarratedLootLabel() const;

private:
    struct Found {
        int sceneSerial = -1;
        engine::Ref<Reelcraft::Fishing::FishingSystem> fishing;
        engine::Ref<SimpleUIManager> hud;
        engine::Ref<ImageFillController> meter;
        engine::Ref<gameManager> manager;
        engine::Ref<engine::Object> claim, next, retry;
        engine::Ref<engine::Text> dialogCoins;
    };

    void FindEverything(engine::World& world);
    void ReadFlow();
    void ReadFishing();
    void ReadMeter();

    Found found_;
    ScreenView view_;
};

}  // namespace app
