#pragma once
// The coin reward of the level complete dialog: a plain claim of the fixed reward, or a claim
// with a rewarded video that pays twice as much. While the player decides a pointer swings over
// a multiplier bar; once a reward is paid the total counts up on screen over `duration` seconds
// and the dialog's other buttons appear. One reward per dialog, whatever the buttons and the ad
// networks do.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Text;
}
class MovingPointer;

class LevelCompletePopup : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<LevelCompletePopup>& b);

    using ObjectRef = engine::Ref<engine::Object>;

    static inline engine::Ref<LevelCompletePopup> instance;
    engine::Ref<MovingPointer> movingPointer;
    float duration = 10;
    float elapsedTime = 0;
    int currentValue = 0;
    int currentMultiplier = 0;
    ObjectRef Pointer;
    int FixedRewardCoins = 50;
    int XfactorCoins = 0;
    int previousCoins = 0;
    int IncrementedCoins = 0;
    engine::Ref<engine::Text> TotalCoinsTxt;
    ObjectRef NoAdAvaliable;
    ObjectRef ClaimBtn;
    ObjectRef ClaimWithRewardBtn;
    ObjectRef UI_Buttons;
    bool IsCounting = false;
    bool CountingDone = false;
    bool AdFailScenerio = false;

private:
    bool IsClaimed = false;

public:
    void claim();
    void claimWithReward();
    void WatchVideo();
    void RewardSuccessfull();
    void RewardFailed();
    void OnAdFail() {}
    void Ok_CheckInternet() {}

    void OnStart() override;
    void OnUpdate() override;

private:
    int shownValue_ = -1;  // what the text shows, so an unchanged count writes nothing

    engine::Routine Begin();
    void StopPointer();
    void HideClaimButtons();
    void ShowCoins(int value);
};
