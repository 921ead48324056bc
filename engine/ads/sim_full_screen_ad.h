#pragma once
// The show logic the three simulated full-screen formats share. It lives inside its ad and every
// delayed step first locks the ad's weak pointer: a released ad gets no further events, and an
// ad released by its own handler stays alive until the step is over.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ads_config.h"
#include "engine/ads/full_screen_ad.h"

namespace engine {

class AdsSimulation;

class SimFullScreenAd {
public:
    SimFullScreenAd(std::weak_ptr<AdsSimulation> simulation, AdFormat format);

    bool CanShow() const { return !shown_ && !destroyed_; }
    // `owner` is the ad this lives in; onReward only for rewarded ads.
    void Show(std::weak_ptr<FullScreenAd> owner, std::function<void(Reward)> onReward);
    void Destroy();
    std::string ResponseInfo() const;

private:
    struct ShowPlan {
        std::optional<std::string> refusal;
        double duration = 0;
        RewardedOutcome outcome = RewardedOutcome::Completed;
        std::function<void(Reward)> onReward;
    };
    void Present(AdsSimulation& sim, FullScreenAd& ad, std::weak_ptr<FullScreenAd> owner,
                 ShowPlan plan);

    std::weak_ptr<AdsSimulation> simulation_;
    AdFormat format_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimInterstitialAd final : public InterstitialAd,
                                public std::enable_shared_from_this<SimInterstitialAd> {
public:
    explicit SimInterstitialAd(std::weak_ptr<AdsSimulation> simulation)
        : core_(std::move(simulation), AdFormat::Interstitial) {}
    bool CanShowAd() const override { return core_.CanShow(); }
    void Show() override { core_.Show(weak_from_this(), nullptr); }
    void Destroy() override { core_.Destroy(); }
    std::string ResponseInfo() const override { return core_.ResponseInfo(); }

private:
    SimFullScreenAd core_;
};

class SimRewardedAd final : public RewardedAd, public std::enable_shared_from_this<SimRewardedAd> {
public:
    explicit SimRewardedAd(std::weak_ptr<AdsSimulation> simulation)
        : core_(std::move(simulation), AdFormat::Rewarded) {}
    bool CanShowAd() const override { return core_.CanShow(); }
    void Show(std::function<void(Reward)> onUserEarnedReward) override {
        core_.Show(weak_from_this(), std::move(onUserEarnedReward));
    }
    void Destroy() override { core_.Destroy(); }
    std::string ResponseInfo() const override { return core_.ResponseInfo(); }

private:
    SimFullScreenAd core_;
};

class SimAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
public:
    explicit SimAppOpenAd(std::weak_ptr<AdsSimulation> simulation)
        : core_(std::move(simulation), AdFormat::AppOpen) {}
    bool CanShowAd() const override { return core_.CanShow(); }
    void Show() override { core_.Show(weak_from_this(), nullptr); }
    void Destroy() override { core_.Destroy(); }
    std::string ResponseInfo() const override { return core_.ResponseInfo(); }

private:
    SimFullScreenAd core_;
};

}  // namespace engine
