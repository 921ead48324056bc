/*
 * Polls the fishing controller every frame and rewrites the HUD from what it finds; only the rod
 * reference, the menu flag and a text buffer are kept between frames. The hooked loot decides
 * which bar may be up: the load bar needs it and the cast bar is hidden by it, so the two exclude
 * each other. Both bars take the same route, from a ratio between 0 and 1 through an optional
 * colour blend to a scale on one axis. Unassigned objects are skipped, so a partly wired HUD still
 * runs.
 */
#include "fishing_scene/simple_ui_manager.h"

#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing/loot_data/fishing_loot_data.h"
#include "fishing/rod/fishing_rod.h"

namespace {
using Reelcraft::Fishing::FishingSystem;
using Reelcraft::Fishing::LootData::LootTier;

// Accepts null, so callers can pass an optional reference without checking it first.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Appends to the caller's string instead of returning a new one, which lets ShowLootInfo reuse its
// buffer.
void AppendTierName(LootTier tier, std::string& out) {
    switch (tier) {
        case LootTier::Common:
            out += "Common";
            return;
        case LootTier::Uncommon:
            out += "Uncommon";
            return;
        case LootTier::Rare:
            out += "Rare";
            return;
        case LootTier::Epic:
            out += "Epic";
            return;
        case LootTier::Legendary:
            out += "Legendary";
            return;
    }
    // Content may hold a value outside the five tiers; it shows as its number.
    out += std::to_string(static_cast<int>(tier));
}
}  // namespace

// The controller and its rod must be assigned before this runs; a rod given to the controller
// later is not picked up.
void SimpleUIManager::OnCreate() {
    if (const FishingSystem* system = _fishingSystem.Get()) _lineStatus = system->_fishingRod;
}

void SimpleUIManager::OnUpdate() {
    ControlFishingLineLoadBar();
    ControlCastBar();
    ControlMenu();
}

float SimpleUIManager::CalculateProgess(float input, float max) {
    return max == 0 ? 0.0f : engine::Clamp01(input / max);
}

// Halfway from 0 to 1 in a channel is 127.5 of 255, which is cut to 127, so the result is 127 /
// 255 and not 0.5.
engine::Color SimpleUIManager::BlendColor(engine::Color from, engine::Color to, float t) {
    return engine::ToColor(engine::Lerp(engine::ToColor32(from), engine::ToColor32(to), t));
}

// Starts from the bar's current scale so that the other axes keep their values. A direction that
// is neither horizontal nor vertical collapses the bar to nothing.
void SimpleUIManager::SetBarScale(FillDirection fillDirection, engine::Object* bar,
                                  float progress) {
    if (!bar) return;
    engine::Transform& transform = bar->transform();
    engine::Vector3 scale = transform.localScale();
    switch (fillDirection) {
        case FillDirection::Horizontal:
            scale.x = progress;
            break;
        case FillDirection::Vertical:
            scale.y = progress;
            break;
        default:
            scale = engine::Vector3::Zero();
            break;
    }
    transform.SetLocalScale(scale);
}

// Handles the loot line before it looks for the rod, so a HUD without a rod still describes the
// loot.
void SimpleUIManager::ControlFishingLineLoadBar() {
    const FishingSystem* system = _fishingSystem.Get();
    engine::Text* text = _lootInfoText.Get();
    engine::Object* textObject = text ? &text->object() : nullptr;
    engine::Object* uiObject = _fishingLineLoadBar._UIObject.Get();
    if (!system || !system->_advanced._caughtLoot) {
        SetShown(uiObject, false);
        SetShown(textObject, false);
        return;
    }

    // The loot is chosen in the fight's first frame; until then there is nothing to describe.
    const auto& lootData = system->_advanced._caughtLootData;
    SetShown(textObject, lootData != nullptr);
    if (lootData && text) ShowLootInfo(*lootData, *text);

    const Reelcraft::Fishing::Rod::FishingRod* rod = _lineStatus.Get();
    if (!rod) {
        SetShown(uiObject, false);
        return;
    }
    SetShown(uiObject, true);
    const auto& status = rod->_lineStatus;
    const float progress = CalculateProgess(status._currentLineLoad, status._maxLineLoad);
    const FishingLineLoadBar& bar = _fishingLineLoadBar;
    if (bar._enableColorGradient) {
        engine::Color color;
        // The colour has two stages. Without overload it follows the load from the minimum to the
        // maximum colour; once overload has built up, it follows the share of the overload time
        // used and ignores the load. An overload of 1 out of 2 gives the midpoint of the maximum
        // and overload colours even at a load of 5 out of 20.
        if (status._currentOverLoad == 0) {
            color = BlendColor(bar._minLineLoadColor, bar._maxLineLoadColor, progress);
        } else {
            // A duration of 0 would divide by zero; it counts as no progress and keeps the maximum
            // colour.
            const float overload =
                status._overLoadDuration == 0
                    ? 0.0f
                    : engine::Clamp01(status._currentOverLoad / status._overLoadDuration);
            color = BlendColor(bar._maxLineLoadColor, bar._overloadLineColor, overload);
        }
        if (engine::Image* image = bar._loadBarImage.Get()) image->color = color;
    }
    // The length follows the load in both colour stages.
    SetBarScale(bar._fillDirection, bar._loadBar.Get(), progress);
}

void SimpleUIManager::ControlCastBar() {
    const FishingSystem* system = _fishingSystem.Get();
    const CastForceBar& bar = _castForceBar;
    engine::Object* uiObject = bar._UIObject.Get();
    if (!system || system->_advanced._caughtLoot || !system->_castInput) {
        SetShown(uiObject, false);
        return;
    }
    SetShown(uiObject, true);
    const float progress = CalculateProgess(system->_currentCastForce, system->_maxCastForce);
    if (bar._enableColorGradient) {
        if (engine::Image* image = bar._castBarImage.Get())
            image->color = BlendColor(bar._minCastForceColor, bar._maxCastForceColor, progress);
    }
    SetBarScale(bar._fillDirection, bar._castBar.Get(), progress);
}

void SimpleUIManager::ControlMenu() {
    engine::Input& input = world().input();
    // GetKeyDown is true only in the frame of the press, so holding Tab flips the menu once.
    if (input.GetKeyDown(engine::KeyCode::Tab)) _showMenu = !_showMenu;
    // The panel and the cursor lock are written every frame, so a change made to either elsewhere
    // lasts only until the next update.
    SetShown(_ReelcraftMenu.Get(), _showMenu);
    input.cursorLock = _showMenu ? engine::CursorLock::Confined : engine::CursorLock::Locked;
}

void SimpleUIManager::ShowLootInfo(const Reelcraft::Fishing::LootData::FishingLootData& lootData,
                                   engine::Text& text) {
    // Assigning keeps the capacity the string already has. The finished line reads like "Pike |
    // Rare | Long and toothy".
    lootInfo_.assign(lootData._lootName);
    lootInfo_ += " | ";
    AppendTierName(lootData._lootTier, lootInfo_);
    lootInfo_ += " | ";
    lootInfo_ += lootData._lootDescription;
    text.SetText(lootInfo_);
}

// The rod reference is not listed, since OnCreate takes it from the controller.
void SimpleUIManager::Describe(engine::TypeBuilder<SimpleUIManager>& b) {
    REELCRAFT_FIELD(b, _fishingSystem);
    REELCRAFT_FIELD(b, _lootInfoText);
    REELCRAFT_FIELD(b, _ReelcraftMenu);
    REELCRAFT_FIELD(b, _fishingLineLoadBar);
    REELCRAFT_FIELD(b, _castForceBar);
    REELCRAFT_FIELD(b, _showMenu);
}
