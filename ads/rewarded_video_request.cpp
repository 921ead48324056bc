/*
 * Passes a button's request on to the ads manager and turns whichever callback comes back into a
 * scene event.
 */
#include "ads/rewarded_video_request.h"

#include "ads/mob_ads_network.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void RewardedVideoRequest::Request() {
    if (!world().platform().IsOnline()) return;
    MobAdsNetwork* ads = MobAdsNetwork::instance.Get();
    if (!ads) {
        onNotRewarded.Raise();
        return;
    }
    // The answer can come many frames later, when this component may be gone. The callbacks
    // therefore hold a handle and look it up again instead of keeping `this`.
    const engine::Ref<RewardedVideoRequest> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (RewardedVideoRequest* request = self.Get()) request->onRewarded.Raise();
        },
        [self] {
            if (RewardedVideoRequest* request = self.Get()) request->onNotRewarded.Raise();
        });
}

void RewardedVideoRequest::Describe(engine::TypeBuilder<RewardedVideoRequest>& b) {
    REELCRAFT_FIELD(b, onRewarded);
    REELCRAFT_FIELD(b, onNotRewarded);
    b.Operation("Request", &RewardedVideoRequest::Request);
}
