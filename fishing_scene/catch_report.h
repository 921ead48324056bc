#pragma once
// Says what came of a fishing attempt. While a loot is on the line it keeps its name, kind and
// weight; once landed it names them on the presentation's plate and fits the level complete
// dialog's text to them (an old boot is no "What a catch!"); when the level fails it says why in
// the fail dialog: the line broke, the fish got away (no reel within the bite countdown), or
// time is up. Placeholders: {name}, {weight} (kilograms, two decimals), {seconds}.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Text;
}
namespace Reelcraft::Fishing {
class FishingSystem;
namespace LootData {
struct FishingLootData;
}
}  // namespace Reelcraft::Fishing

enum class FailReason { None, LineBroke, GotAway, TimeUp };

class CatchReport : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CatchReport>& b);

    engine::Ref<Reelcraft::Fishing::FishingSystem> fishingSystem;
    // The presentation's name plate: shown from the landing until any of `plateHiddenBy` shows.
    engine::Ref<engine::Object> plate;
    engine::Ref<engine::Text> plateText;
    std::vector<engine::Ref<engine::Object>> plateHiddenBy;
    engine::Ref<engine::Text> completeText;
    engine::Ref<engine::Text> failedText;

    std::string plateFormat = "{name}  {weight} kg";
    std::string fishCompleteFormat = "{name}, {weight} kg. What a catch!";
    std::string itemCompleteFormat = "{name}, {weight} kg. Not a fish, but it counts!";
    std::string lineBrokeText = "The line broke. Reel in bursts and keep the needle in the green.";
    std::string gotAwayFormat = "The fish got away. Start reeling within {seconds} s of the bite.";
    std::string timeUpText = "Time is up. Land a fish before the clock runs out.";

    FailReason failReason() const { return reason_; }
    bool landed() const { return landed_; }

    void OnUpdate() override;

private:
    void Hooked(const Reelcraft::Fishing::LootData::FishingLootData& loot, float weight);
    void Landed();
    void Failed();
    std::string Filled(const std::string& format) const;

    const void* hookedData_ = nullptr;  // the loot data on the line, to notice a new hook
    std::string name_;
    bool item_ = false;
    float weight_ = 0;
    bool onLine_ = false;  // a loot was on the line last frame
    bool landed_ = false;
    bool playing_ = true;  // the level was being played last frame
    bool plateShown_ = false;
    FailReason reason_ = FailReason::None;
};
