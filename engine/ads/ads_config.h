#pragma once
// How the simulated ad networks behave: per format, whether requests fill, how long they take,
// whether shows fail and how long a full-screen ad stays up. Read from ads.json in the data
// directory, from a command-line flag or from a scenario's "ads" block (engine/ads/README.md).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_types.h"
#include "engine/ads/consent_types.h"

namespace engine {

enum class RewardedOutcome { Completed, Skipped };

struct AdFormatBehaviour {
    bool fill = true;
    std::string loadError = "No fill.";
    double latency = 0.5;  // real seconds from a request or show to its outcome; 0 allowed
    bool showFails = false;
    std::string showError = "The ad failed to show.";
    double fullScreenDuration = 5;  // seconds a full-screen ad stays up before it closes itself
    // Whether a user who sits through the ad earns its reward (rewarded and secondary only).
    RewardedOutcome rewardedOutcome = RewardedOutcome::Completed;
};

struct SecondaryBehaviour : AdFormatBehaviour {
    bool initialised = true;  // whether Initialize succeeds
    bool supported = true;
    std::string initError = "The secondary network failed to initialise.";
};

struct ConsentBehaviour {
    ConsentStatus status = ConsentStatus::NotRequired;  // what the device holds from earlier runs
    std::string consentError;                           // non-empty: every update fails with it
    bool formAvailable = false;
    std::string formError;  // non-empty: every form load fails with it
    ConsentStatus statusAfterForm = ConsentStatus::Obtained;  // after a form shown while required
    double latency = 0.2;
};

struct AdsConfig {
    // The worker runs inside the world's frame (BeginFrame) and counts world time, so runs
    // repeat frame for frame. Off, a worker thread counts real time, as in the game.
    bool synchronousWorker = false;
    double initLatency = 0.2;  // primary network start-up

    AdFormatBehaviour banner;
    AdFormatBehaviour mrec;
    AdFormatBehaviour interstitial;
    AdFormatBehaviour rewarded;
    AdFormatBehaviour appOpen;
    SecondaryBehaviour secondary;
    ConsentBehaviour consent;

    // Banner, MediumRectangle, Interstitial, Rewarded, AppOpen or Placement (the secondary).
    const AdFormatBehaviour& For(AdFormat format) const;

    // Applies the keys `json` gives on top of `config`; absent keys keep their values. On error
    // `config` is unchanged and `error` says which key is wrong and what it expects.
    static bool FromJson(const nlohmann::json& json, AdsConfig& config, std::string& error);
    // As FromJson, from a file; errors start with the file's name.
    static bool FromFile(const std::filesystem::path& file, AdsConfig& config, std::string& error);
};

inline constexpr const char* kAdsConfigFileName = "ads.json";

}  // namespace engine
