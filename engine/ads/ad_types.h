#pragma once
// Plain values passed between the game and the ad networks.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a log record or a configuration block is about. Unit, game and placement ids are the
// game's settings and never appear in records; the format stands in for them.
enum class AdFormat {
    Banner,
    MediumRectangle,
    Interstitial,
    Rewarded,
    AppOpen,
    Placement,       // a secondary-network placement
    Consent,         // the primary network's consent service
    Initialization,  // a network starting up
};
const char* AdFormatName(AdFormat format);  // "banner", "mrec", "interstitial", ...

enum class AdNetwork { Primary, Secondary };
const char* AdNetworkName(AdNetwork network);  // "primary", "secondary"

// A banner's size in density-independent pixels. A smart banner spans the screen's width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static constexpr AdSize Banner() { return {320, 50, false}; }
    static constexpr AdSize SmartBanner() { return {0, 50, true}; }
    static constexpr AdSize MediumRectangle() { return {300, 250, false}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };
constexpr int EnumCount(AdPosition) {
    return 8;
}
const char* AdPositionName(AdPosition position);

// Where a banner sits: an anchor, or (Custom) x and y in pixels from the screen's top-left.
struct BannerPlacement {
    BannerPlacement(AdPosition anchor = AdPosition::Bottom) : position(anchor) {}
    static BannerPlacement At(int x, int y) {
        BannerPlacement placement(AdPosition::Custom);
        placement.x = x;
        placement.y = y;
        return placement;
    }

    AdPosition position;
    int x = 0;
    int y = 0;
};

// Targeting for one load. The game sends a fresh, empty request with every load.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool complete = false;
    std::string description;
};

}  // namespace engine
