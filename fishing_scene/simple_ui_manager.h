#pragma once
// The fishing HUD: the cast bar while the cast button is held, the line-load bar and a line about
// the hooked loot while a loot is on, and a menu panel toggled with Tab. It only reads the
// fishing controller and the rod's line status.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "fishing_scene/hud_bars.h"

namespace engine {
class Text;
}
namespace Reelcraft::Fishing {
class FishingSystem;
namespace LootData {
struct FishingLootData;
}
namespace Rod {
class FishingRod;
}
}  // namespace Reelcraft::Fishing

class SimpleUIManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SimpleUIManager>& b);

    engine::Ref<Reelcraft::Fishing::FishingSystem> _fishingSystem;
    engine::Ref<engine::Text> _lootInfoText;
    engine::Ref<engine::Object> _ReelcraftMenu;
    FishingLineLoadBar _fishingLineLoadBar;
    CastForceBar _castForceBar;

private:
    // The rod whose line status is shown, taken once at creation; empty when the controller had
    // no rod then, which keeps the load bar hidden.
    engine::Ref<Reelcraft::Fishing::Rod::FishingRod> _lineStatus;
    bool _showMenu = true;

public:
    // 0 when max is 0, else input / max clamped to [0, 1].
    static float CalculateProgess(float input, float max);
    static void SetBarScale(FillDirection fillDirection, engine::Object* bar, float progress);
    // Blends through bytes, as the bar colours are authored: truncated per channel.
    static engine::Color BlendColor(engine::Color from, engine::Color to, float t);

    bool menuShown() const { return _showMenu; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    // Kept between frames so writing the loot line allocates nothing once it has grown.
    std::string lootInfo_;

    void ControlFishingLineLoadBar();
    void ControlCastBar();
    void ControlMenu();
    void ShowLootInfo(const Reelcraft::Fishing::LootData::FishingLootData& lootData,
                      engine::Text& text);
};
