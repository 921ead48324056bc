/*
 * Registers the text names of the banner positions with the type registry, for scenes to use.
 */
#include "engine/ads/register_ads.h"

#include "engine/ads/ad_types.h"
#include "engine/core/registry.h"

namespace engine {

void RegisterAdsTypes() {
    TypeRegistry().RegisterEnum<AdPosition>(
        {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center", "Custom"});
}

}  // namespace engine
