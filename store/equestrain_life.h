#pragma once
// The rider's small stock of lives. Each lost life hides an icon, vibrates (when vibration is on)
// and offers a rewarded video that refills every life; the last life fails the level. The scene
// wires `lifeUpdate` to whatever costs the rider a life.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class EquestrainLife : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EquestrainLife>& b);

    using ObjectRef = engine::Ref<engine::Object>;

    int TotalLives = 0;
    int RemainingLives = 0;
    std::vector<ObjectRef> LifeImages;
    ObjectRef CheckInternet;
    ObjectRef PermissionForAd;
    ObjectRef youAreRewarded;
    ObjectRef WatchVideoBtn;
    static inline engine::Ref<EquestrainLife> instance;

private:
    bool IsRewardedBtn = false;

public:
    void lifeUpdate();
    void WatchVideo();
    void WatchVideo_yes();
    void WatchVideo_No();
    void Ok_CheckInternet();
    void RewardSuccessfull();
    void RewardFailed();

    void OnStart() override;
    void OnDestroy() override;

private:
    bool warnedLifeIcon = false;

    void Refill();
    void SetTimeScale(float scale);
};
