#pragma once
// One-time video buttons: pressing one pauses the game and asks whether to watch a rewarded
// video. A watched video hides that button for good (its key, the button's name followed by its
// index, stores 1); any other outcome gives the button and the game speed back after an OK.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class RewardedVideoScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RewardedVideoScript>& b);

    using ObjectRef = engine::Ref<engine::Object>;

    std::vector<ObjectRef> videoAdButton;
    ObjectRef NoInternetPopUp;
    ObjectRef RewardedVideoNotAvailablePopUp;
    ObjectRef videoAdPopUp;

private:
    int buttonIndex = 0;

public:
    void VideoAdButtonPressed(int index);
    void YesPressed();
    void NoPressed();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
    void OkButtonPressedForRewardedVideoNotAvailable();
    void OKButtonPressedForNoInternet();

    void OnStart() override;

private:
    void ShowButton(int index, bool shown);
};
