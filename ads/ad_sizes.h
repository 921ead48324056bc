#pragma once
// The banner size choice of the ads manager, and what the game last asked of a banner so that a
// banner that finishes loading later obeys the latest request.
#include <cstdint>

#include "engine/ads/ad_types.h"

enum class AdSizes : int32_t { Banner = 0, SmartBanner = 1 };
constexpr int EnumCount(AdSizes) {
    return 2;
}

enum class BannerStatus : int32_t { Show = 0, Hide = 1 };
constexpr int EnumCount(BannerStatus) {
    return 2;
}

constexpr engine::AdSize ToAdSize(AdSizes size) {
    return size == AdSizes::Banner ? engine::AdSize::Banner() : engine::AdSize::SmartBanner();
}
