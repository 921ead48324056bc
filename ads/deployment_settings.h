#pragma once
// What changes between a test build and a store build: ad unit and placement ids, the store and
// privacy addresses, and the consent debug settings. A data asset, named by the components that
// need it; ids and the device hash never go into a log line or an analytics event.
#include <string>

#include "engine/core/type_builder_fwd.h"

struct DeploymentSettings {
    static void Describe(engine::TypeBuilder<DeploymentSettings>& b);

    // The primary network's ad units; the banner and the medium rectangle may share one.
    std::string Ads_Banner;
    std::string Ads_Custom_Banner;
    std::string Ads_Interstitial1;
    std::string Ads_Rewarded;
    std::string AppOpenAdUnitId;
    // The secondary network.
    std::string GameIdAndroid;
    std::string RewardedPlacementId;
    std::string InterstitialPlacementId;
    bool TestMode = true;
    // Web addresses.
    std::string StoreAddress;
    std::string PrivacyPolicyUrl;
    // Consent testing: "EEA" pretends the device is in the European area; "" leaves it alone.
    std::string ConsentDebugGeography;
    std::string TestDeviceHashedId;
};

// Where the listing lives when a component names no deployment settings.
inline constexpr const char* kDefaultStoreAddress = "https://play.example.com";

// The store's web listing of an app: <store address>/store/apps/details?id=<identifier>, the
// identifier percent-encoded.
std::string StoreListingLink(const std::string& storeAddress, const std::string& identifier);
