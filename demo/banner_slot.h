#pragma once
// A banner ad slot: when it starts it asks the primary ad network for a banner of its size at
// its position, and shows the banner once it has loaded. The banner goes with the slot.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class BannerView;
}

namespace engine::demo {

enum class BannerSlotSize { Banner, SmartBanner, MediumRectangle };
constexpr int EnumCount(BannerSlotSize) {
    return 3;
}

class BannerSlot final : public Component {
public:
    static void Describe(TypeBuilder<BannerSlot>& b);

    // The ad unit is one of the game's settings: it goes to the network and nowhere else, never
    // into a log line or a record.
    std::string unitId;
    BannerSlotSize size = BannerSlotSize::Banner;
    AdPosition position = AdPosition::Bottom;

    void OnStart() override;
    void OnDestroy() override;

    bool shown() const { return shown_; }

private:
    std::shared_ptr<BannerView> view_;
    bool shown_ = false;

    void OnLoaded();
};

}  // namespace engine::demo
