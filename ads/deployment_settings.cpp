/*
 * Registers the deployment asset's fields by name and builds an app's store link from a trimmed
 * address, a fixed path and a percent-encoded identifier.
 */
#include "ads/deployment_settings.h"

#include <fmt/format.h>

#include "engine/core/registry.h"

void DeploymentSettings::Describe(engine::TypeBuilder<DeploymentSettings>& b) {
    REELCRAFT_FIELD(b, Ads_Banner);
    REELCRAFT_FIELD(b, Ads_Custom_Banner);
    REELCRAFT_FIELD(b, Ads_Interstitial1);
    REELCRAFT_FIELD(b, Ads_Rewarded);
    REELCRAFT_FIELD(b, AppOpenAdUnitId);
    REELCRAFT_FIELD(b, GameIdAndroid);
    REELCRAFT_FIELD(b, RewardedPlacementId);
    REELCRAFT_FIELD(b, InterstitialPlacementId);
    REELCRAFT_FIELD(b, TestMode);
    REELCRAFT_FIELD(b, StoreAddress);
    REELCRAFT_FIELD(b, PrivacyPolicyUrl);
    REELCRAFT_FIELD(b, ConsentDebugGeography);
    REELCRAFT_FIELD(b, TestDeviceHashedId);
}

namespace {
// Tests plain ASCII ranges, so the answer does not depend on the locale and the bytes of a
// multi-byte UTF-8 character are rejected.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string StoreListingLink(const std::string& storeAddress, const std::string& identifier) {
    // All trailing slashes come off this copy because the path added next starts with its own.
    std::string link = storeAddress;
    while (!link.empty() && link.back() == '/') link.pop_back();
    link += "/store/apps/details?id=";
    // The unsigned type matters: the byte 0xC3 must format as %C3, while a negative char would
    // print with a minus sign.
    for (const unsigned char c : identifier) {
        if (Unreserved(c))
            link += static_cast<char>(c);
        else
            link += fmt::format("%{:02X}", c);
    }
    return link;
}
