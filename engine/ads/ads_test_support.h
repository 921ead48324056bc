#pragma once
// A world whose simulated networks fill at once and whose worker runs inside the frame, so
// tests step frames instead of waiting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"

namespace engine::ads_test {

inline AdsConfig SynchronousConfig() {
    AdsConfig config;
    config.synchronousWorker = true;
    config.initLatency = 0;
    for (AdFormatBehaviour* format :
         {&config.banner, &config.mrec, &config.interstitial, &config.rewarded, &config.appOpen,
          static_cast<AdFormatBehaviour*>(&config.secondary)}) {
        format->latency = 0;
        format->fullScreenDuration = 1;
    }
    config.consent.latency = 0;
    return config;
}

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() { ads.Configure(config); }

    // After changing `config`.
    void Apply() { ads.Configure(config); }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
        return done();
    }
    int Count(AdFormat format, std::string_view action) const {
        int count = 0;
        for (const AdsLogEntry& entry : ads.log())
            if (entry.format == format && entry.action == action) ++count;
        return count;
    }

    World world;
    AdsService& ads = AdsService::Of(world);
    AdsConfig config = SynchronousConfig();
};

}  // namespace engine::ads_test
