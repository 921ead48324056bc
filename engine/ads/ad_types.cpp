/*
 * Turns the ad enums into fixed text names. The functions return string literals, so callers never
 * free the result and may keep the pointer.
 */
#include "engine/ads/ad_types.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Placement:
            return "placement";
        case AdFormat::Consent:
            return "consent";
        case AdFormat::Initialization:
            return "initialization";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets compilers
    // warn when a new format has no case.
    return "banner";
}

const char* AdNetworkName(AdNetwork network) {
    // Everything but Primary reads as secondary, so a third network would need its own branch.
    return network == AdNetwork::Primary ? "primary" : "secondary";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "topLeft";
        case AdPosition::TopRight:
            return "topRight";
        case AdPosition::BottomLeft:
            return "bottomLeft";
        case AdPosition::BottomRight:
            return "bottomRight";
        case AdPosition::Center:
            return "center";
        case AdPosition::Custom:
            return "custom";
    }
    // As in AdFormatName, this only catches values outside the enum.
    return "bottom";
}

}  // namespace engine
