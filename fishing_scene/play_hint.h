#pragma once
// The bottom hint of the fishing HUD: one line that follows the attempt (ready to cast, charging,
// waiting for a bite, fish on with the bite countdown's seconds, fighting, landing, landed). It
// writes the same line into every text it holds (one per step object, so whichever the catch
// sequencer shows reads right) and shows its own landing line while the final pull has hidden
// the steps. After the first cast it puts the first-play tip away and brings the coins back,
// which the first play hides. It only reads the fishing controller, the meter, the countdown and
// the catch sequencer.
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
}

enum class PlayStage { Ready, Charging, Waiting, Bite, Fight, Landing, Landed };

class PlayHint : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PlayHint>& b);

    engine::Ref<Reelcraft::Fishing::FishingSystem> fishingSystem;
    std::vector<engine::Ref<engine::Text>> lines;
    engine::Ref<engine::Object> landingLine;
    engine::Ref<engine::Object> firstCastTip;
    engine::Ref<engine::Object> coins;

    std::string readyText = "Hold CAST to charge, let go to throw the float";
    std::string chargingText = "Let go to throw: the fuller the bar, the farther";
    std::string waitingText = "Wait for a bite and watch the float";
    // "{}" becomes the whole seconds left to start reeling.
    std::string biteText = "Fish on! Reel now: {} s";
    std::string fightText = "Reel in bursts, keep the needle in the green";
    std::string landingText = "Landing it: hold on, the reel does the rest";
    std::string landedText = "Landed!";

    PlayStage stage() const;
    // What the hint reads now.
    const std::string& shownText() const { return shown_; }

    void OnUpdate() override;

private:
    void Show(PlayStage stage, int seconds);
    void PutTipAway();

    PlayStage shownStage_ = PlayStage::Ready;
    int shownSeconds_ = -1;
    bool drawn_ = false;
    bool cast_ = false;
    std::string shown_;
};
